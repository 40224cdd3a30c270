package com.quillmere.cragtrek;

/**
 * Accelerometer readings as the game takes them: in g, x along the screen's width and y
 * along its height whichever way the display is turned, and signed as gravity pulls (a
 * device lying face up reads z = -1), where Android reports the device's own axes in m/s^2
 * signed as the push that holds it up.
 */
final class Tilt {
    static final float GRAVITY = 9.80665f;

    private Tilt() {}

    /** rotation: the display's quarter turns from the device's natural orientation (0..3). */
    static void toGame(int rotation, float[] values, float[] out) {
        float x = values[0];
        float y = values[1];
        switch (rotation & 3) {
        case 1: {
            float t = x;
            x = -y;
            y = t;
            break;
        }
        case 2:
            x = -x;
            y = -y;
            break;
        case 3: {
            float t = x;
            x = y;
            y = -t;
            break;
        }
        default:
            break;
        }
        out[0] = -x / GRAVITY;
        out[1] = -y / GRAVITY;
        out[2] = -values[2] / GRAVITY;
    }
}
