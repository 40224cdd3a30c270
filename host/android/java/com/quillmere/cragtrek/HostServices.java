package com.quillmere.cragtrek;

/**
 * What the game asks of the application around it. The Android activity implements it
 * with its advert network, share sheet and browser; the desktop JVM test records the calls.
 * Every method is called on the rendering thread.
 */
public interface HostServices {
    void showAD();

    void hideAD();

    void showCB();

    void showIT(int code);

    void shareME();

    /** Codes and meanings as the game defines them; 1 when in doubt. */
    int hasGS(int code);

    void openURL(String link);

    /** Two-letter language code of the device, such as "en" or "zh". */
    String language();
}
