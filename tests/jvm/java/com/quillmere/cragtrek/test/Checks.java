package com.quillmere.cragtrek.test;

import java.util.ArrayList;
import java.util.List;

/** Collects failed checks and ends the JVM with status 1 if there were any. */
final class Checks {
    private final List<String> failures = new ArrayList<>();
    private int passed;

    void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            failures.add(what);
        }
    }

    void finish(String name) {
        for (String f : failures) {
            System.out.println("FAILED: " + f);
        }
        System.out.println(name + ": " + passed + " checks passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() && passed > 0 ? 0 : 1);
    }
}
