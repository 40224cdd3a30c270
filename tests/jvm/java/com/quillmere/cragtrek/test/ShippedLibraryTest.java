package com.quillmere.cragtrek.test;

import com.quillmere.cragtrek.CragTrekActivity;
import com.quillmere.cragtrek.CragTrekRenderer;
import java.io.File;

/**
 * The library as it ships, which exports its JNI entries only: a host that gives it a files
 * folder and an asset manager starts it, hears its music and sees its banner. (That the
 * progress is looked for in the files folder is read from the library's log.)
 */
public final class ShippedLibraryTest {
    private ShippedLibraryTest() {}

    public static void main(String[] args) throws InterruptedException {
        Checks checks = new Checks();
        HostBridgeTest.Recorder host = new HostBridgeTest.Recorder();
        AudioRecorder audio = new AudioRecorder();
        CragTrekActivity.setHostServices(host);
        CragTrekActivity.setAudioHost(audio);

        File files = new File(args.length > 0 ? args[0] : "files");
        files.mkdirs();
        // A stand-in manager: the desktop's double of the asset manager reads the asset folder.
        CragTrekRenderer.nativeSetContext(new android.content.res.AssetManager(), files.getAbsolutePath());
        CragTrekRenderer.nativeInit(800, 480);
        HostBridgeTest.play(5.0);
        CragTrekRenderer.nativeOnPause();

        checks.check(host.calls.contains("showAD"), "the main menu asks for the banner: " + host.calls);
        // Paths inside the package, as the host's players open them.
        checks.check(audio.calls.contains("preloadEffect audio/click.mp3"), "effects are preloaded: " + audio.calls);
        checks.check(audio.calls.contains("playBackgroundMusic audio/menubgaudio.mp3 true"),
                     "the menu music loops: " + audio.calls);
        checks.check(audio.any("pauseBackgroundMusic"), "going to the background pauses the music: " + audio.calls);
        checks.finish("jvm shipped library");
    }
}
