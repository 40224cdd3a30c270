package com.quillmere.cragtrek;

/** The sound of a host that has installed none: nothing plays. */
class SilentAudio implements AudioHost {
    @Override public void preloadBackgroundMusic(String file) {}
    @Override public void playBackgroundMusic(String file, boolean loop) {}
    @Override public void stopBackgroundMusic() {}
    @Override public void pauseBackgroundMusic() {}
    @Override public void resumeBackgroundMusic() {}
    @Override public boolean isBackgroundMusicPlaying() { return false; }
    @Override public void setBackgroundMusicVolume(float volume) {}
    @Override public void preloadEffect(String file) {}
    @Override public int playEffect(String file, boolean loop) { return 0; }
    @Override public void stopEffect(int id) {}
    @Override public void pauseAllEffects() {}
    @Override public void resumeAllEffects() {}
    @Override public void unloadEffect(String file) {}
    @Override public void setEffectsVolume(float volume) {}
    @Override public void setEffectLevel(int id, float volume, float rate) {}
    @Override public void end() {}
}
