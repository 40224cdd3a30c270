package com.quillmere.cragtrek;

import android.app.Activity;
import android.content.Context;
import android.hardware.Sensor;
import android.hardware.SensorEvent;
import android.hardware.SensorEventListener;
import android.hardware.SensorManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.WindowManager;
import java.util.Locale;

/**
 * The game's host activity: a GLES 1.1 surface whose rendering thread runs the native
 * library, with touches, accelerometer readings, the back key and the pause and resume
 * reports queued to that thread. It also holds the services and the sound the library
 * reaches through static methods; until an activity installs its own, nothing is shown,
 * nothing plays and every question is answered with 1.
 */
public class CragTrekActivity extends Activity implements SensorEventListener {
    private static final HostServices NONE = new HostServices() {
        @Override public void showAD() {}
        @Override public void hideAD() {}
        @Override public void showCB() {}
        @Override public void showIT(int code) {}
        @Override public void shareME() {}
        @Override public int hasGS(int code) { return 1; }
        @Override public void openURL(String link) {}
        @Override public String language() { return Locale.getDefault().getLanguage(); }
    };
    private static final AudioHost SILENT = new SilentAudio();

    private static volatile HostServices services = NONE;
    private static volatile AudioHost audio = SILENT;

    private GameSurfaceView view;
    private SensorManager sensors;
    private Sensor accelerometer;
    private final float[] tilt = new float[3];

    public static void setHostServices(HostServices host) {
        services = host == null ? NONE : host;
    }

    public static void setAudioHost(AudioHost host) {
        audio = host == null ? SILENT : host;
    }

    protected static HostServices services() {
        return services;
    }

    protected static AudioHost audio() {
        return audio;
    }

    /** Called by the native library. */
    public static void openURL(String link) {
        services.openURL(link);
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        getWindow().addFlags(WindowManager.LayoutParams.FLAG_FULLSCREEN | WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON);
        setHostServices(new AndroidHostServices(this));
        setAudioHost(new AndroidAudio(getAssets()));
        view = new GameSurfaceView(this, new GameRenderer(this, getAssets(), getFilesDir().getAbsolutePath()));
        setContentView(view);
        sensors = (SensorManager) getSystemService(Context.SENSOR_SERVICE);
        accelerometer = sensors == null ? null : sensors.getDefaultSensor(Sensor.TYPE_ACCELEROMETER);
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueEvent(CragTrekRenderer::nativeOnResume);
        if (accelerometer != null) {
            sensors.registerListener(this, accelerometer, SensorManager.SENSOR_DELAY_GAME);
        }
    }

    @Override
    protected void onPause() {
        if (accelerometer != null) {
            sensors.unregisterListener(this);
        }
        // Queued before the surface pauses, so the game saves and goes quiet first.
        view.queueEvent(CragTrekRenderer::nativeOnPause);
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        audio.end();
        setAudioHost(null);
        setHostServices(null);
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) {
            return super.onKeyDown(keyCode, event);
        }
        if (event.getRepeatCount() == 0) {
            view.queueEvent(CragTrekRenderer::nativeBackKey);
        }
        return true;
    }

    @Override
    public void onSensorChanged(SensorEvent event) {
        Tilt.toGame(getWindowManager().getDefaultDisplay().getRotation(), event.values, tilt);
        final float x = tilt[0];
        final float y = tilt[1];
        final float z = tilt[2];
        final double seconds = event.timestamp * 1e-9;
        view.queueEvent(() -> CragTrekRenderer.nativeAccelerometer(x, y, z, seconds));
    }

    @Override
    public void onAccuracyChanged(Sensor sensor, int accuracy) {}
}
