package android.content;

import android.content.res.AssetManager;
import java.io.File;

public abstract class Context {
    public static final String SENSOR_SERVICE = "sensor";

    public AssetManager getAssets() { throw new RuntimeException("Stub!"); }

    public File getFilesDir() { throw new RuntimeException("Stub!"); }

    public Object getSystemService(String name) { throw new RuntimeException("Stub!"); }

    public void startActivity(Intent intent) { throw new RuntimeException("Stub!"); }
}
