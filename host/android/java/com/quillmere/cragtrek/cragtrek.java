package com.quillmere.cragtrek;

/** The game's host class: the static methods the native library calls. */
public class cragtrek extends CragTrekActivity {
    public static void showAD() {
        services().showAD();
    }

    public static void hideAD() {
        services().hideAD();
    }

    public static void showCB() {
        services().showCB();
    }

    public static void showIT(int code) {
        services().showIT(code);
    }

    public static void shareME() {
        services().shareME();
    }

    public static int hasGS(int code) {
        return services().hasGS(code);
    }

    public static String getCurrentLanguage() {
        return services().language();
    }
}
