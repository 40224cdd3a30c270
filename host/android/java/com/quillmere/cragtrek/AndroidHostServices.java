package com.quillmere.cragtrek;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;
import java.util.Locale;

/**
 * The host services of a build without an advert network: adverts show nothing and every
 * advert question is answered with 1; links open in the device's browser or store.
 */
final class AndroidHostServices implements HostServices {
    private final Activity activity;

    AndroidHostServices(Activity activity) {
        this.activity = activity;
    }

    @Override public void showAD() {}
    @Override public void hideAD() {}
    @Override public void showCB() {}
    @Override public void showIT(int code) {}
    @Override public void shareME() {}
    @Override public int hasGS(int code) { return 1; }

    @Override
    public void openURL(String link) {
        activity.runOnUiThread(() -> {
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(link)));
            } catch (ActivityNotFoundException e) {
                Log.w("cragtrek", "nothing opens " + link);
            }
        });
    }

    @Override
    public String language() {
        return Locale.getDefault().getLanguage();
    }
}
