#include "platform/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace varnelo {

namespace {

using MakeSound = SoundPlayer* (*)();

MakeSound findModule()
{
    const QString name = QStringLiteral("varnelo_sound.so");
    // Beside the installed program first, then where the build tree puts it.
    for (const QString& dir : {QCoreApplication::applicationDirPath(), QStringLiteral(VARNELO_SOUND_MODULE_DIR)}) {
        const QString path = QDir(dir).filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the player and its threads live until the program ends.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto make = reinterpret_cast<MakeSound>(module.resolve("varneloMakeSound")))
            return make;
    }
    return nullptr;
}

} // namespace

MediaSound::MediaSound() = default;

MediaSound::~MediaSound() = default;

bool MediaSound::ensurePlayer()
{
    if (!m_tried) {
        m_tried = true;
        if (MakeSound make = findModule())
            m_player.reset(make());
    }
    return m_player != nullptr;
}

bool MediaSound::load(const QString& path)
{
    // A missing or empty file is silence without loading the module.
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isReadable() || fi.size() == 0) {
        if (m_player)
            m_player->load(path);
        return false;
    }
    return ensurePlayer() && m_player->load(path);
}

bool MediaSound::isLoaded() const
{
    return m_player && m_player->isLoaded();
}

void MediaSound::play()
{
    if (m_player)
        m_player->play();
}

void MediaSound::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace varnelo
