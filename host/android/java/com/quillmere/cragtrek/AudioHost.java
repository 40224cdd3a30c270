package com.quillmere.cragtrek;

/**
 * Sound for the native library, which has no audio of its own on Android. Files are paths
 * inside the application's assets ("audio/tap.wav"); volumes are 0..1; effect ids are the
 * host's own, 0 meaning none. Every method is called on the rendering thread.
 */
public interface AudioHost {
    void preloadBackgroundMusic(String file);

    void playBackgroundMusic(String file, boolean loop);

    void stopBackgroundMusic();

    void pauseBackgroundMusic();

    void resumeBackgroundMusic();

    boolean isBackgroundMusicPlaying();

    void setBackgroundMusicVolume(float volume);

    void preloadEffect(String file);

    int playEffect(String file, boolean loop);

    void stopEffect(int id);

    void pauseAllEffects();

    void resumeAllEffects();

    void unloadEffect(String file);

    void setEffectsVolume(float volume);

    /** A playing effect's own volume (0..1, under the effects volume) and rate (0.5..2, 1 as recorded). */
    void setEffectLevel(int id, float volume, float rate);

    /** Frees every player; nothing is played afterwards. */
    void end();
}
