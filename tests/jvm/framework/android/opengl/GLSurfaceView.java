package android.opengl;

import android.content.Context;
import android.view.SurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

public class GLSurfaceView extends SurfaceView {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    public GLSurfaceView(Context context) { super(context); throw new RuntimeException("Stub!"); }

    public void setEGLContextClientVersion(int version) { throw new RuntimeException("Stub!"); }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) { throw new RuntimeException("Stub!"); }

    public void setRenderer(Renderer renderer) { throw new RuntimeException("Stub!"); }

    public void queueEvent(Runnable r) { throw new RuntimeException("Stub!"); }

    public void onPause() { throw new RuntimeException("Stub!"); }

    public void onResume() { throw new RuntimeException("Stub!"); }
}
