#pragma once
// The production sound player: Qt Multimedia on the GStreamer backend. The player is
// made at the first load, so a program that never plays a sound never starts it.
#include "platform/services.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace varnelo {

class MediaSound : public SoundPlayer {
public:
    MediaSound();
    ~MediaSound() override;

    bool load(const QString& path) override;
    bool isLoaded() const override;
    void play() override;
    void stop() override;

    // Chooses the GStreamer backend for every media player of the process, before the
    // first one exists (the other backend aborts on machines without an audio device).
    static void selectBackend();

private:
    void ensurePlayer();

    std::unique_ptr<QMediaPlayer> m_player;
    QAudioOutput* m_output = nullptr; // owned by the player
    bool m_loaded = false;
};

} // namespace varnelo
