package android.media;

import android.content.res.AssetFileDescriptor;

public class SoundPool {
    public static class Builder {
        public Builder() { throw new RuntimeException("Stub!"); }

        public Builder setMaxStreams(int maxStreams) { throw new RuntimeException("Stub!"); }

        public SoundPool build() { throw new RuntimeException("Stub!"); }
    }

    public int load(AssetFileDescriptor afd, int priority) { throw new RuntimeException("Stub!"); }

    public final boolean unload(int soundID) { throw new RuntimeException("Stub!"); }

    public final int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) { throw new RuntimeException("Stub!"); }

    public final void stop(int streamID) { throw new RuntimeException("Stub!"); }

    public final void setVolume(int streamID, float leftVolume, float rightVolume) { throw new RuntimeException("Stub!"); }

    public final void setRate(int streamID, float rate) { throw new RuntimeException("Stub!"); }

    public final void autoPause() { throw new RuntimeException("Stub!"); }

    public final void autoResume() { throw new RuntimeException("Stub!"); }

    public final void release() { throw new RuntimeException("Stub!"); }
}
