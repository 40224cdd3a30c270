package com.quillmere.cragtrek.test;

/** Makes the game library call its host on demand (see probe/JvmProbe.cc). */
final class GameProbe {
    static {
        // The probe is built into the test copy of the game library.
        System.loadLibrary("cragtrek");
    }

    private GameProbe() {}

    static native int hasGS(int code);

    static native void openURL(String link);

    static native void openURLBytes(byte[] link);

    static native void showIT(int code);

    static native int audioRound();

    static native void endAudio();
}
