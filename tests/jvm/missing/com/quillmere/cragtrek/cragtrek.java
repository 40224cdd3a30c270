package com.quillmere.cragtrek;

/**
 * A broken host: most methods are missing, hasGS has the wrong signature and showCB throws.
 * The library must go on as if the host had shown nothing.
 */
public class cragtrek extends CragTrekActivity {
    public static long hasGS(int code) {
        return code;
    }

    public static void showCB() {
        throw new IllegalStateException("no advert today");
    }
}
