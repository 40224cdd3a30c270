package android.view;

import android.content.Context;

public class View {
    public View(Context context) { throw new RuntimeException("Stub!"); }

    public boolean onTouchEvent(MotionEvent event) { throw new RuntimeException("Stub!"); }

    public void setKeepScreenOn(boolean keepScreenOn) { throw new RuntimeException("Stub!"); }
}
