package com.quillmere.cragtrek;

import android.app.Activity;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the native library from the rendering thread: its files and folder first, the
 * start with each new surface's size, then a frame per draw. When the player leaves the
 * game the activity is finished.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
    private final Activity activity;
    private final AssetManager assets;
    private final String filesDir;
    private boolean contextGiven;
    private boolean finishing;

    GameRenderer(Activity activity, AssetManager assets, String filesDir) {
        this.activity = activity;
        this.assets = assets;
        this.filesDir = filesDir;
    }

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        if (!contextGiven) {
            CragTrekRenderer.nativeSetContext(assets, filesDir);
            contextGiven = true;
        }
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        CragTrekRenderer.nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        CragTrekRenderer.nativeRender();
        if (!finishing && CragTrekRenderer.nativeHasEnded()) {
            finishing = true;
            activity.runOnUiThread(activity::finish);
        }
    }
}
