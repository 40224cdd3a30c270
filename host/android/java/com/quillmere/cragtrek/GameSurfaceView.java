package com.quillmere.cragtrek;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

/**
 * The game's surface: a GLES 1.1 context, and touches handed to the rendering thread,
 * where the native library takes all its input.
 */
final class GameSurfaceView extends GLSurfaceView {
    GameSurfaceView(Context context, GLSurfaceView.Renderer renderer) {
        super(context);
        setEGLContextClientVersion(1);
        // Keeping the context spares reloading every texture after a short pause.
        setPreserveEGLContextOnPause(true);
        setRenderer(renderer);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int n = event.getPointerCount();
        final int[] ids = new int[n];
        final float[] xs = new float[n];
        final float[] ys = new float[n];
        for (int i = 0; i < n; ++i) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final TouchBatch batch = TouchBatch.of(event.getActionMasked(), event.getActionIndex(), ids, xs, ys);
        if (batch == null) {
            return false;
        }
        queueEvent(() -> CragTrekRenderer.nativeTouches(batch.action, batch.ids, batch.xs, batch.ys));
        return true;
    }
}
