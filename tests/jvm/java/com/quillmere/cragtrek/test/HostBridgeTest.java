package com.quillmere.cragtrek.test;

import com.quillmere.cragtrek.CragTrekActivity;
import com.quillmere.cragtrek.CragTrekRenderer;
import com.quillmere.cragtrek.HostServices;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * Plays the Android host on the desktop JVM: starts the library with an 800 x 480 surface,
 * pumps frames and input, and checks that the library's host calls arrive here through
 * its JNI lookups with their arguments.
 */
public final class HostBridgeTest {
    static final class Recorder implements HostServices {
        final List<String> calls = Collections.synchronizedList(new ArrayList<>());

        @Override public void showAD() { calls.add("showAD"); }
        @Override public void hideAD() { calls.add("hideAD"); }
        @Override public void showCB() { calls.add("showCB"); }
        @Override public void showIT(int code) { calls.add("showIT " + code); }
        @Override public void shareME() { calls.add("shareME"); }
        @Override public int hasGS(int code) {
            calls.add("hasGS " + code);
            return code == 2 ? 7 : 0;
        }
        @Override public void openURL(String link) { calls.add("openURL " + link); }
        @Override public String language() {
            calls.add("language");
            return "en";
        }
    }

    private HostBridgeTest() {}

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            CragTrekRenderer.nativeRender();
        }
    }

    /** Frames at about 60 per second, as a device would render them. */
    static void play(double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            CragTrekRenderer.nativeRender();
            Thread.sleep(16);
        }
    }

    public static void main(String[] args) throws InterruptedException {
        Checks checks = new Checks();
        Recorder host = new Recorder();
        AudioRecorder audio = new AudioRecorder();
        CragTrekActivity.setHostServices(host);
        CragTrekActivity.setAudioHost(audio);

        CragTrekRenderer.nativeInit(800, 480);
        // The splash screen gives way to the main menu, which shows the banner.
        play(5.0);
        checks.check(host.calls.contains("showAD"), "the main menu asks for the banner: " + host.calls);
        checks.check(host.calls.contains("language"), "the game asks the host for its language: " + host.calls);
        // Without an asset manager the library finds its files in the asset folder.
        checks.check(audio.any("playBackgroundMusic ") && audio.any("preloadEffect "), "sound is asked of the host: " + audio.calls);
        // The surface is lost and re-created: the game goes on.
        CragTrekRenderer.nativeInit(800, 480);
        frames(10);

        int[] finger = {1};
        CragTrekRenderer.nativeTouches(CragTrekRenderer.TOUCH_BEGIN, finger, new float[] {400f}, new float[] {240f});
        CragTrekRenderer.nativeTouches(CragTrekRenderer.TOUCH_MOVE, finger, new float[] {410f}, new float[] {250f});
        CragTrekRenderer.nativeTouches(CragTrekRenderer.TOUCH_END, finger, new float[] {410f}, new float[] {250f});
        CragTrekRenderer.nativeTouches(CragTrekRenderer.TOUCH_BEGIN, new int[0], new float[0], new float[0]);
        CragTrekRenderer.nativeAccelerometer(0.1f, 0f, -1f, 0.5);
        frames(10);

        host.calls.clear();
        audio.calls.clear();
        CragTrekRenderer.nativeOnPause();
        frames(5);
        checks.check(audio.calls.contains("pauseBackgroundMusic"), "the background pauses the music: " + audio.calls);
        CragTrekRenderer.nativeOnResume();
        frames(5);
        checks.check(host.calls.contains("showCB"), "coming back to the foreground asks for the CB advert: " + host.calls);
        checks.check(audio.calls.contains("resumeBackgroundMusic"), "the foreground resumes the music: " + audio.calls);

        GameProbe.showIT(1);
        checks.check(host.calls.contains("showIT 1"), "showIT arrives with its code: " + host.calls);

        checks.check(GameProbe.hasGS(2) == 7, "hasGS returns the host's answer");
        checks.check(GameProbe.hasGS(5) == 0, "hasGS returns 0 when the host says 0");
        checks.check(host.calls.contains("hasGS 2") && host.calls.contains("hasGS 5"), "hasGS arrives with its code");

        String link = "https://quillmere.example/cragtrek?lang=fr&titre=Cr\u00eate";
        GameProbe.openURL(link);
        checks.check(host.calls.contains("openURL " + link), "openURL arrives with its text: " + host.calls);

        // Ill-formed UTF-8 (stray, truncated) becomes U+FFFD; a four-byte character a pair.
        host.calls.clear();
        GameProbe.openURLBytes(new byte[] {'h', 't', 't', 'p', ':', '/', '/', 'x', '/', (byte) 0xff, '?',
                                           (byte) 0xf0, (byte) 0x9f, (byte) 0x9a, (byte) 0x9a, (byte) 0xe2, (byte) 0x82});
        String expected = "openURL http://x/\ufffd?\ud83d\ude9a\ufffd";
        checks.check(host.calls.contains(expected), "ill-formed link text arrives repaired: " + host.calls);

        // Each call of the audio engine reaches its static method once, with the file's path
        // (in the asset folder: this host gives no asset manager), the flags and volumes as
        // given and the host's own effect id; a sound that is not there is not asked for.
        String music = System.getenv("CRAGTREK_ASSET_DIR") + "/audio/menubgaudio.mp3";
        String click = System.getenv("CRAGTREK_ASSET_DIR") + "/audio/click.mp3";
        audio.calls.clear();
        int id = GameProbe.audioRound();
        checks.check(id == audio.lastId() && id > 0, "the host's effect id comes back: " + id);
        List<String> expectedAudio = Arrays.asList(
            "preloadBackgroundMusic " + music, "playBackgroundMusic " + music + " true",
            "setBackgroundMusicVolume 0.5", "pauseBackgroundMusic", "resumeBackgroundMusic",
            "preloadEffect " + click, "playEffect " + click + " true", "stopEffect " + id,
            "pauseAllEffects", "resumeAllEffects", "setEffectsVolume 0.25", "unloadEffect " + click,
            "stopBackgroundMusic");
        checks.check(audio.calls.equals(expectedAudio), "every audio call arrives as made: " + audio.calls);
        audio.calls.clear();
        GameProbe.endAudio();
        GameProbe.audioRound();
        checks.check(audio.calls.equals(Arrays.asList("end")), "after the end nothing more is asked: " + audio.calls);

        checks.check(!CragTrekRenderer.nativeHasEnded(), "the game is still running");
        checks.finish("jvm host bridge");
    }
}
