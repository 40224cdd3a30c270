package com.quillmere.cragtrek;

import java.util.Arrays;

/**
 * The host's input translation, off the device: motion events into the library's touch
 * reports, accelerometer readings into the game's axes for each turn of the display.
 * (In the host's package: both helpers are its own.)
 */
public final class HostInputTest {
    private static int passed;
    private static int failed;

    private HostInputTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void touches() {
        int[] ids = {7, 3};
        float[] xs = {10f, 200f};
        float[] ys = {20f, 100f};
        // Action, index of the finger it is about, what the library hears.
        Object[][] cases = {
            {TouchBatch.DOWN, 0, CragTrekRenderer.TOUCH_BEGIN, new int[] {7}},
            {TouchBatch.POINTER_DOWN, 1, CragTrekRenderer.TOUCH_BEGIN, new int[] {3}},
            {TouchBatch.MOVE, 0, CragTrekRenderer.TOUCH_MOVE, new int[] {7, 3}},
            {TouchBatch.POINTER_UP, 1, CragTrekRenderer.TOUCH_END, new int[] {3}},
            {TouchBatch.UP, 0, CragTrekRenderer.TOUCH_END, new int[] {7}},
            {TouchBatch.CANCEL, 0, CragTrekRenderer.TOUCH_CANCEL, new int[] {7, 3}},
        };
        for (Object[] c : cases) {
            TouchBatch b = TouchBatch.of((Integer) c[0], (Integer) c[1], ids, xs, ys);
            int[] want = (int[]) c[3];
            check(b != null && b.action == (Integer) c[2] && Arrays.equals(b.ids, want),
                  "action " + c[0] + " reports " + c[2] + " for " + Arrays.toString(want));
            if (b != null && want.length == 1) {
                int i = want[0] == 7 ? 0 : 1;
                check(b.xs.length == 1 && b.xs[0] == xs[i] && b.ys[0] == ys[i], "the finger's own place");
            }
        }
        check(TouchBatch.of(7, 0, ids, xs, ys) == null, "hover moves are not touches");
        check(TouchBatch.of(TouchBatch.POINTER_DOWN, 5, ids, xs, ys) == null, "a finger index past the event");
    }

    private static void tilt() {
        // The device lies flat; its right edge (natural orientation) dips: gravity along +x.
        float[] flat = {0f, 0f, Tilt.GRAVITY};
        float[] rightDown = {-Tilt.GRAVITY * 0.5f, 0f, Tilt.GRAVITY * 0.5f};
        float[] out = new float[3];
        Tilt.toGame(0, flat, out);
        check(out[0] == 0f && out[1] == 0f && out[2] == -1f, "face up reads z = -1: " + Arrays.toString(out));
        // Turned a quarter (landscape), the screen's x is the device's y.
        float[][] expected = {{0.5f, 0f}, {0f, 0.5f}, {-0.5f, 0f}, {0f, -0.5f}};
        for (int rotation = 0; rotation < 4; ++rotation) {
            Tilt.toGame(rotation, rightDown, out);
            check(Math.abs(out[0] - expected[rotation][0]) < 1e-6 && Math.abs(out[1] - expected[rotation][1]) < 1e-6,
                  "rotation " + rotation + ": " + Arrays.toString(out));
        }
        float[] topDown = {0f, -Tilt.GRAVITY * 0.5f, Tilt.GRAVITY * 0.5f};
        Tilt.toGame(1, topDown, out);
        check(Math.abs(out[0] + 0.5f) < 1e-6, "in landscape, tilting the device's top sideways steers: " + Arrays.toString(out));
    }

    public static void main(String[] args) {
        touches();
        tilt();
        System.out.println("jvm host input: " + passed + " checks passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }
}
