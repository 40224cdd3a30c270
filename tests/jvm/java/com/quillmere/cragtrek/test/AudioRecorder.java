package com.quillmere.cragtrek.test;

import com.quillmere.cragtrek.AudioHost;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** Writes down the sound the game asks of its host; effect ids count up from 1. */
final class AudioRecorder implements AudioHost {
    final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private boolean playing;
    private int lastId;

    @Override public void preloadBackgroundMusic(String file) { calls.add("preloadBackgroundMusic " + file); }
    @Override public void playBackgroundMusic(String file, boolean loop) {
        calls.add("playBackgroundMusic " + file + " " + loop);
        playing = true;
    }
    @Override public void stopBackgroundMusic() {
        calls.add("stopBackgroundMusic");
        playing = false;
    }
    @Override public void pauseBackgroundMusic() {
        calls.add("pauseBackgroundMusic");
        playing = false;
    }
    @Override public void resumeBackgroundMusic() {
        calls.add("resumeBackgroundMusic");
        playing = true;
    }
    @Override public boolean isBackgroundMusicPlaying() { return playing; }
    @Override public void setBackgroundMusicVolume(float volume) { calls.add("setBackgroundMusicVolume " + volume); }
    @Override public void preloadEffect(String file) { calls.add("preloadEffect " + file); }
    @Override public int playEffect(String file, boolean loop) {
        calls.add("playEffect " + file + " " + loop);
        return ++lastId;
    }
    @Override public void stopEffect(int id) { calls.add("stopEffect " + id); }
    @Override public void pauseAllEffects() { calls.add("pauseAllEffects"); }
    @Override public void resumeAllEffects() { calls.add("resumeAllEffects"); }
    @Override public void unloadEffect(String file) { calls.add("unloadEffect " + file); }
    @Override public void setEffectsVolume(float volume) { calls.add("setEffectsVolume " + volume); }
    @Override public void setEffectLevel(int id, float volume, float rate) { calls.add("setEffectLevel " + id); }
    @Override public void end() { calls.add("end"); }

    int lastId() {
        return lastId;
    }

    boolean any(String prefix) {
        synchronized (calls) {
            for (String c : calls) {
                if (c.startsWith(prefix)) {
                    return true;
                }
            }
        }
        return false;
    }
}
