package com.quillmere.cragtrek.test;

import com.quillmere.cragtrek.CragTrekRenderer;

/**
 * Runs the library against a host whose methods are missing, mistyped or throwing: every
 * call must come back without a Java exception, and hasGS must answer 1.
 */
public final class MissingHostTest {
    private MissingHostTest() {}

    /** False when the calls let a Java exception out of the library. */
    private static boolean cleanly(Runnable calls) {
        try {
            calls.run();
            return true;
        } catch (Throwable t) {
            System.out.println("escaped: " + t);
            return false;
        }
    }

    public static void main(String[] args) {
        Checks checks = new Checks();
        checks.check(cleanly(() -> {
            CragTrekRenderer.nativeInit(800, 480);
            for (int i = 0; i < 30; ++i) {
                CragTrekRenderer.nativeRender();
            }
        }), "starting with a broken host");
        checks.check(cleanly(() -> {
            CragTrekRenderer.nativeOnPause();
            CragTrekRenderer.nativeOnResume();
            CragTrekRenderer.nativeRender();
        }), "a throwing showCB");
        int[] answer = {0};
        checks.check(cleanly(() -> answer[0] = GameProbe.hasGS(2)), "a mistyped hasGS");
        checks.check(answer[0] == 1, "a mistyped hasGS answers 1, not " + answer[0]);
        checks.check(cleanly(() -> GameProbe.showIT(1)), "a missing showIT");
        checks.check(cleanly(() -> GameProbe.openURL("https://quillmere.example")), "a missing openURL");
        checks.finish("jvm missing host");
    }
}
