// The sound player of the module: Qt Multimedia on the GStreamer backend. The player
// is made at the first load.
#include "platform/services.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <memory>

namespace varnelo {

namespace {

class MediaSound : public SoundPlayer {
public:
    MediaSound();
    ~MediaSound() override;

    bool load(const QString& path) override;
    bool isLoaded() const override;
    void play() override;
    void stop() override;

private:
    // Chooses the GStreamer backend for every media player of the process, before the
    // first one exists (the other backend aborts on machines without an audio device).
    static void selectBackend();
    void ensurePlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    QAudioOutput* m_output = nullptr; // owned by the player
    bool m_loaded = false;
};


MediaSound::MediaSound() = default;

MediaSound::~MediaSound()
{
    if (m_player)
        m_player->stop();
}

void MediaSound::selectBackend()
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

void MediaSound::ensurePlayer()
{
    if (m_player)
        return;
    selectBackend();
    m_player = std::make_unique<QMediaPlayer>();
    m_output = new QAudioOutput(m_player.get());
    m_player->setAudioOutput(m_output);
    // A file that turns out not to be a sound, or an output that fails, only
    // means silence.
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, m_player.get(),
                     [this](QMediaPlayer::Error, const QString&) { m_loaded = false; });
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, m_player.get(),
                     [this](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::InvalidMedia)
                             m_loaded = false;
                     });
}

bool MediaSound::load(const QString& path)
{
    m_loaded = false;
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isReadable() || fi.size() == 0) {
        if (m_player)
            m_player->setSource(QUrl());
        return false;
    }
    ensurePlayer();
    m_player->stop();
    m_loaded = true;
    m_player->setSource(QUrl::fromLocalFile(fi.absoluteFilePath()));
    if (m_player->error() != QMediaPlayer::NoError || m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        m_loaded = false;
    return m_loaded;
}

bool MediaSound::isLoaded() const
{
    return m_loaded;
}

void MediaSound::play()
{
    if (!m_player || !m_loaded)
        return;
    m_player->setPosition(0);
    m_player->play();
}

void MediaSound::stop()
{
    if (m_player)
        m_player->stop();
}

} // namespace

} // namespace varnelo

// The module's one entry point, looked up by name by the program (platform/sound.cpp).
extern "C" Q_DECL_EXPORT varnelo::SoundPlayer* varneloMakeSound()
{
    return new varnelo::MediaSound();
}
