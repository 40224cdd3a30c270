package com.quillmere.cragtrek;

import java.util.Locale;

/**
 * Base of the game's host activity. It holds the services the native library reaches
 * through static methods; until the activity installs its own, nothing is shown and every
 * question is answered with 1.
 */
public class CragTrekActivity {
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

    private static volatile HostServices services = NONE;

    public static void setHostServices(HostServices host) {
        services = host == null ? NONE : host;
    }

    protected static HostServices services() {
        return services;
    }

    /** Called by the native library. */
    public static void openURL(String link) {
        services.openURL(link);
    }
}
