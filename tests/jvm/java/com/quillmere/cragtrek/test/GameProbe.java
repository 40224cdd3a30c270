package com.quillmere.cragtrek.test;

/** Makes the game library call its host on demand (see probe/JvmProbe.cc). */
final class GameProbe {
    static {
        System.loadLibrary("cragtrek_jvmprobe");
    }

    private GameProbe() {}

    static native int hasGS(int code);

    static native void openURL(String link);

    static native void openURLBytes(byte[] link);

    static native void showIT(int code);
}
