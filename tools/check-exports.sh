#!/usr/bin/env bash
# Reads the generated documents back with LibreOffice, as a user's office suite
# would, and checks that every value comes back as it was written:
#  - a spreadsheet export (.xls, HTML with the Office namespaces) is converted to
#    CSV; every cell of the file's table (entities decoded) must read back with the
#    same text, so "00184" stays "00184", "=1+1" is not computed and
#    "Rossi & <Figli>" keeps its characters;
#  - the consent form (.rtf) is converted to plain text; every value printed in
#    bold (the practice, patient, place and date) must appear in it unchanged,
#    backslashes and braces included.
#
#   tools/check-exports.sh [FILE.xls|FILE.rtf|FOLDER]...
#   tools/check-exports.sh --sample BUILD_DIR
#
# With a folder (default: the current one) every *.xls and *.rtf in it is read.
# --sample runs the export and consent-form tests of a build folder, which leave
# the files they produced ("Pazienti.xls", "Prestazioni.xls", "Modulo_Privacy.rtf",
# "Prescrizioni.xls", "Fatture.xls", "Preventivi.xls") in a temporary folder, and
# reads those.
# Exit code 0 when everything reads back, 1 when a value does not, 2 on a usage
# or set-up problem. Needs `soffice` (LibreOffice) and python3; not part of the test run.
set -euo pipefail

if ! command -v soffice >/dev/null 2>&1; then
  echo "soffice (LibreOffice) is not installed" >&2
  exit 2
fi

out=$(mktemp -d)
profile=$(mktemp -d)
samples=$(mktemp -d)
trap 'rm -rf "$out" "$profile" "$samples"' EXIT

args=("$@")
if [[ ${#args[@]} -ge 1 && "${args[0]}" == "--sample" ]]; then
  build=${args[1]:-}
  if [[ -z "$build" || ! -d "$build/tests/patients" ]]; then
    echo "--sample needs a build folder holding tests/patients" >&2
    exit 2
  fi
  for t in patients_tst_exports patients_tst_privacy; do
    VARNELO_SAMPLE_DIR="$samples" QT_QPA_PLATFORM=offscreen "$build/tests/patients/$t" >/dev/null
  done
  if [[ -x "$build/tests/prescriptions/prescriptions_tst_prescriptionSearch" ]]; then
    VARNELO_SAMPLE_DIR="$samples" QT_QPA_PLATFORM=offscreen \
      "$build/tests/prescriptions/prescriptions_tst_prescriptionSearch" >/dev/null
  fi
  if [[ -x "$build/tests/documents/documents_tst_documentExports" ]]; then
    VARNELO_SAMPLE_DIR="$samples" QT_QPA_PLATFORM=offscreen \
      "$build/tests/documents/documents_tst_documentExports" >/dev/null
  fi
  args=("$samples")
fi

inputs=()
for arg in "${args[@]:-.}"; do
  if [[ -d "$arg" ]]; then
    while IFS= read -r -d '' f; do inputs+=("$f"); done \
      < <(find "$arg" -maxdepth 1 -type f \( -iname '*.xls' -o -iname '*.rtf' \) -print0 | sort -z)
  else
    inputs+=("$arg")
  fi
done
if [[ ${#inputs[@]} -eq 0 ]]; then
  echo "no .xls or .rtf file to read" >&2
  exit 2
fi

# A private profile, so a running LibreOffice of the user is neither used nor disturbed.
lo=(soffice "-env:UserInstallation=file://$profile" --headless --norestore)
status=0

for f in "${inputs[@]}"; do
  base=$(basename "${f%.*}")
  case "${f,,}" in
  *.xls)
    echo "=== $f"
    # The file is HTML: read it with the HTML spreadsheet filter, write UTF-8 CSV of
    # the cells' own contents (not as shown, not formulas).
    "${lo[@]}" --infilter="HTML (StarCalc)" \
      --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false' \
      --outdir "$out" "$f" >/dev/null
    python3 - "$f" "$out/$base.csv" <<'PY' || status=1
import csv, sys
from html.parser import HTMLParser

class Table(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.cell = [], None
    def handle_starttag(self, tag, attrs):
        if tag == "tr":
            self.rows.append([])
        elif tag == "td":
            self.cell = ""
    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.rows[-1].append(self.cell)
            self.cell = None
    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data

written = Table()
written.feed(open(sys.argv[1], "rb").read().decode("cp1252"))
with open(sys.argv[2], newline="", encoding="utf-8") as fh:
    read = list(csv.reader(fh))

# LibreOffice leaves out the empty rows and cells after the last filled one.
bad = 0
for r, row in enumerate(written.rows):
    got = read[r] if r < len(read) else []
    for c, value in enumerate(row):
        back = got[c] if c < len(got) else ""
        if back != value:
            bad += 1
            print(f"  row {r + 1}, column {c + 1}: written {value!r}, read back {back!r}")
for r, row in enumerate(read[len(written.rows):], len(written.rows)):
    if any(row):
        bad += 1
        print(f"  row {r + 1}: read back {row!r}, not in the file")
cells = sum(len(r) for r in written.rows)
filled = sum(1 for r in written.rows[1:] for v in r if v)
print(f"  {len(written.rows) - 1} data rows, {cells} cells ({filled} filled data cells): "
      + ("every cell reads back as written" if not bad else f"{bad} cells differ"))
sys.exit(1 if bad else 0)
PY
    ;;
  *.rtf)
    echo "=== $f"
    "${lo[@]}" --convert-to 'txt:Text (encoded):UTF8' --outdir "$out" "$f" >/dev/null
    python3 - "$f" "$out/$base.txt" <<'PY' || status=1
import re, sys

rtf = open(sys.argv[1], "rb").read().decode("cp1252")
text = open(sys.argv[2], encoding="utf-8-sig").read()

def plain(escaped):
    """The value of an escaped text, or None when it holds another control word."""
    out, i = "", 0
    while i < len(escaped):
        m = re.match(r"\\u(-?\d+)\?", escaped[i:])
        if m:
            out += chr(int(m.group(1)) & 0xFFFF)
            i += len(m.group(0))
        elif escaped[i] == "\\":
            if escaped[i + 1:i + 2] not in ("\\", "{", "}"):
                return None
            out += escaped[i + 1]
            i += 2
        elif escaped[i] in "{}":
            return None
        else:
            out += escaped[i]
            i += 1
    return out.encode("utf-16", "surrogatepass").decode("utf-16")

# A value stands between "\b " and "\b0"; the fixed bold headings are those that
# end a paragraph or hold an accented letter's escape before their "\b0".
bad = 0
values = []
for segment in re.findall(r"\\b (.*?)\\b0", rtf, re.S):
    if "\\par" in segment or "\\'" in segment:
        continue
    value = plain(segment)
    if value is None:
        bad += 1
        print(f"  value {segment!r} is not escaped: it breaks the document")
    elif value.strip():
        values.append(value)
missing = [v for v in values if v not in text]
for v in missing:
    print(f"  value {v!r} does not read back")
bad += len(missing)
print(f"  {len(values)} values: " + ("every value reads back as written" if not bad
                                     else f"{bad} values wrong"))
sys.exit(1 if bad else 0)
PY
    ;;
  *)
    echo "=== $f: skipped (neither .xls nor .rtf)"
    ;;
  esac
done
exit $status
