#pragma once
// The production sound player. Qt Multimedia lives in a module beside the program
// ("varnelo_sound.so", src/soundModule), loaded at the first sound file the program
// takes: the libraries it brings are not loaded while the login window starts. No
// module, or one that does not load, means silence.
#include "platform/services.h"

#include <memory>

namespace varnelo {

class MediaSound : public SoundPlayer {
public:
    MediaSound();
    ~MediaSound() override;

    bool load(const QString& path) override;
    bool isLoaded() const override;
    void play() override;
    void stop() override;

private:
    bool ensurePlayer();

    std::unique_ptr<SoundPlayer> m_player;
    bool m_tried = false;
};

} // namespace varnelo
