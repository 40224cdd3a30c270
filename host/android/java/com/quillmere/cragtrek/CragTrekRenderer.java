package com.quillmere.cragtrek;

import android.content.res.AssetManager;

/**
 * The native library's entries, called by the host's rendering thread: the start with the
 * surface size whenever a surface is created, then one render call per frame and the
 * input and life-cycle reports in between. Touch locations are surface pixels, origin
 * top-left; accelerometer readings are in g.
 */
public final class CragTrekRenderer {
    public static final int TOUCH_BEGIN = 0;
    public static final int TOUCH_MOVE = 1;
    public static final int TOUCH_END = 2;
    public static final int TOUCH_CANCEL = 3;

    static {
        System.loadLibrary("cragtrek");
    }

    private CragTrekRenderer() {}

    /**
     * Where the library reads its assets and keeps the player's progress (the activity's
     * private files folder); given before the first start.
     */
    public static native void nativeSetContext(AssetManager assets, String filesDir);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    /** True once the player has left the game; the host then finishes. */
    public static native boolean nativeHasEnded();

    public static native void nativeTouches(int action, int[] ids, float[] xs, float[] ys);

    public static native void nativeAccelerometer(float x, float y, float z, double timestamp);

    public static native void nativeBackKey();

    public static native void nativeOnPause();

    public static native void nativeOnResume();
}
