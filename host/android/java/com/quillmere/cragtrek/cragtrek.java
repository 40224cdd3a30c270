package com.quillmere.cragtrek;

/**
 * The game's activity, and the static methods the native library calls: the host services
 * first, then sound, which the library asks of the host because Android gives native code
 * no player of its own.
 */
public class cragtrek extends CragTrekActivity {
    public static void showAD() {
        services().showAD();
    }

    public static void hideAD() {
        services().hideAD();
    }

    public static void showCB() {
        services().showCB();
    }

    public static void showIT(int code) {
        services().showIT(code);
    }

    public static void shareME() {
        services().shareME();
    }

    public static int hasGS(int code) {
        return services().hasGS(code);
    }

    public static String getCurrentLanguage() {
        return services().language();
    }

    public static void preloadBackgroundMusic(String file) {
        audio().preloadBackgroundMusic(file);
    }

    public static void playBackgroundMusic(String file, boolean loop) {
        audio().playBackgroundMusic(file, loop);
    }

    public static void stopBackgroundMusic() {
        audio().stopBackgroundMusic();
    }

    public static void pauseBackgroundMusic() {
        audio().pauseBackgroundMusic();
    }

    public static void resumeBackgroundMusic() {
        audio().resumeBackgroundMusic();
    }

    public static boolean isBackgroundMusicPlaying() {
        return audio().isBackgroundMusicPlaying();
    }

    public static void setBackgroundMusicVolume(float volume) {
        audio().setBackgroundMusicVolume(volume);
    }

    public static void preloadEffect(String file) {
        audio().preloadEffect(file);
    }

    public static int playEffect(String file, boolean loop) {
        return audio().playEffect(file, loop);
    }

    public static void stopEffect(int id) {
        audio().stopEffect(id);
    }

    public static void pauseAllEffects() {
        audio().pauseAllEffects();
    }

    public static void resumeAllEffects() {
        audio().resumeAllEffects();
    }

    public static void unloadEffect(String file) {
        audio().unloadEffect(file);
    }

    public static void setEffectsVolume(float volume) {
        audio().setEffectsVolume(volume);
    }

    public static void setEffectLevel(int id, float volume, float rate) {
        audio().setEffectLevel(id, volume, rate);
    }

    public static void endAudio() {
        audio().end();
    }
}
