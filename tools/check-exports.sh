#!/usr/bin/env bash
# Reads the generated documents back with LibreOffice, as a user's office suite
# would: each spreadsheet export (.xls, HTML with the Office namespaces) becomes a
# CSV whose cells are shown one per line, and the consent form (.rtf) becomes
# plain text. Use it to check by eye that values such as "00184", "=1+1" or
# "Rossi & <Figli>" come back as typed.
#
#   tools/check-exports.sh [FILE.xls|FILE.rtf|FOLDER]...
#
# With a folder (default: the current one) every *.xls and *.rtf in it is read.
# Needs `soffice` (LibreOffice) on the PATH; not part of the test run.
set -euo pipefail

if ! command -v soffice >/dev/null 2>&1; then
  echo "soffice (LibreOffice) is not installed" >&2
  exit 2
fi

inputs=()
for arg in "${@:-.}"; do
  if [[ -d "$arg" ]]; then
    while IFS= read -r -d '' f; do inputs+=("$f"); done \
      < <(find "$arg" -maxdepth 1 -type f \( -iname '*.xls' -o -iname '*.rtf' \) -print0 | sort -z)
  else
    inputs+=("$arg")
  fi
done
if [[ ${#inputs[@]} -eq 0 ]]; then
  echo "no .xls or .rtf file to read" >&2
  exit 1
fi

out=$(mktemp -d)
profile=$(mktemp -d)
trap 'rm -rf "$out" "$profile"' EXIT
# A private profile, so a running LibreOffice of the user is neither used nor disturbed.
lo=(soffice "-env:UserInstallation=file://$profile" --headless --norestore)

for f in "${inputs[@]}"; do
  base=$(basename "${f%.*}")
  case "${f,,}" in
  *.xls)
    echo "=== $f: cells read back (row: column = value)"
    # The file is HTML: read it with the HTML spreadsheet filter, write UTF-8 CSV.
    "${lo[@]}" --infilter="HTML (StarCalc)" \
      --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false' \
      --outdir "$out" "$f" >/dev/null
    python3 - "$out/$base.csv" <<'PY'
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as fh:
    rows = list(csv.reader(fh))
if not rows:
    print("(no rows)")
    sys.exit()
head = rows[0]
print("header:", " | ".join(head))
for n, row in enumerate(rows[1:], 1):
    cells = [f"{head[i] if i < len(head) else i}={v!r}" for i, v in enumerate(row) if v != ""]
    print(f"{n:4}: " + ("; ".join(cells) if cells else "(empty row)"))
print(f"{len(rows) - 1} data rows, {len(head)} columns")
PY
    ;;
  *.rtf)
    echo "=== $f: text read back"
    "${lo[@]}" --convert-to 'txt:Text (encoded):UTF8' --outdir "$out" "$f" >/dev/null
    cat "$out/$base.txt"
    echo
    ;;
  *)
    echo "=== $f: skipped (neither .xls nor .rtf)"
    ;;
  esac
done
