package com.quillmere.cragtrek;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import android.util.Log;
import java.io.IOException;
import java.util.HashMap;
import java.util.Map;

/**
 * Sound on a device: effects through a SoundPool, decoded once per file, and the one
 * background tune through a MediaPlayer, both read straight from the application's assets
 * (sounds are stored uncompressed in the package for that). A file that cannot be played
 * is logged once and stays silent.
 */
final class AndroidAudio implements AudioHost {
    private static final String TAG = "cragtrek";
    private static final int MAX_STREAMS = 16;

    private final AssetManager assets;
    private final SoundPool pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).build();
    private final Map<String, Integer> sounds = new HashMap<>();
    private MediaPlayer music;
    private String musicFile;
    private float musicVolume = 1f;
    private float effectsVolume = 1f;

    AndroidAudio(AssetManager assets) {
        this.assets = assets;
    }

    @Override
    public void preloadBackgroundMusic(String file) {
        player(file);
    }

    @Override
    public void playBackgroundMusic(String file, boolean loop) {
        MediaPlayer player = player(file);
        if (player == null) {
            return;
        }
        player.setLooping(loop);
        player.setVolume(musicVolume, musicVolume);
        player.start();
    }

    @Override
    public void stopBackgroundMusic() {
        if (music != null) {
            music.release();
            music = null;
            musicFile = null;
        }
    }

    @Override
    public void pauseBackgroundMusic() {
        if (music != null && music.isPlaying()) {
            music.pause();
        }
    }

    @Override
    public void resumeBackgroundMusic() {
        if (music != null && !music.isPlaying()) {
            music.start();
        }
    }

    @Override
    public boolean isBackgroundMusicPlaying() {
        return music != null && music.isPlaying();
    }

    @Override
    public void setBackgroundMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }

    @Override
    public void preloadEffect(String file) {
        sound(file);
    }

    @Override
    public int playEffect(String file, boolean loop) {
        int sound = sound(file);
        return sound == 0 ? 0 : pool.play(sound, effectsVolume, effectsVolume, 1, loop ? -1 : 0, 1f);
    }

    @Override
    public void stopEffect(int id) {
        pool.stop(id);
    }

    @Override
    public void pauseAllEffects() {
        pool.autoPause();
    }

    @Override
    public void resumeAllEffects() {
        pool.autoResume();
    }

    @Override
    public void unloadEffect(String file) {
        Integer sound = sounds.remove(file);
        if (sound != null && sound != 0) {
            pool.unload(sound);
        }
    }

    @Override
    public void setEffectsVolume(float volume) {
        effectsVolume = volume;
    }

    @Override
    public void setEffectLevel(int id, float volume, float rate) {
        pool.setVolume(id, volume * effectsVolume, volume * effectsVolume);
        pool.setRate(id, rate);
    }

    @Override
    public void end() {
        stopBackgroundMusic();
        pool.release();
        sounds.clear();
    }

    /** The pool's id of a file's sound, loaded on first use; 0 (remembered) when it cannot be. */
    private int sound(String file) {
        Integer known = sounds.get(file);
        if (known != null) {
            return known;
        }
        int sound = 0;
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            sound = pool.load(fd, 1);
        } catch (IOException e) {
            Log.w(TAG, "can not open sound " + file + ": " + e.getMessage());
        }
        sounds.put(file, sound);
        return sound;
    }

    /** The music player holding file, made afresh when the tune changes; null when it cannot be. */
    private MediaPlayer player(String file) {
        if (music != null && file.equals(musicFile)) {
            return music;
        }
        stopBackgroundMusic();
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            player.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            player.prepare();
        } catch (IOException e) {
            Log.w(TAG, "can not open music " + file + ": " + e.getMessage());
            player.release();
            return null;
        }
        music = player;
        musicFile = file;
        return player;
    }
}
