package android.hardware;

public abstract class SensorManager {
    public static final float GRAVITY_EARTH = 9.80665f;
    public static final int SENSOR_DELAY_GAME = 1;

    public Sensor getDefaultSensor(int type) { throw new RuntimeException("Stub!"); }

    public boolean registerListener(SensorEventListener listener, Sensor sensor, int samplingPeriodUs) { throw new RuntimeException("Stub!"); }

    public void unregisterListener(SensorEventListener listener) { throw new RuntimeException("Stub!"); }
}
