package com.quillmere.cragtrek;

/**
 * One touch report for the native library, made from the pointers of a motion event: a
 * finger going down or up is reported alone, a move or a cancel with every finger.
 * Kept apart from the framework's event type so that it can be tested off the device.
 */
final class TouchBatch {
    // The framework's masked action codes.
    static final int DOWN = 0;
    static final int UP = 1;
    static final int MOVE = 2;
    static final int CANCEL = 3;
    static final int POINTER_DOWN = 5;
    static final int POINTER_UP = 6;

    final int action;
    final int[] ids;
    final float[] xs;
    final float[] ys;

    private TouchBatch(int action, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.ids = ids;
        this.xs = xs;
        this.ys = ys;
    }

    /** The report for an event, or null for one the game does not take (hover, outside). */
    static TouchBatch of(int maskedAction, int actionIndex, int[] ids, float[] xs, float[] ys) {
        switch (maskedAction) {
        case DOWN:
        case POINTER_DOWN:
            return one(CragTrekRenderer.TOUCH_BEGIN, actionIndex, ids, xs, ys);
        case UP:
        case POINTER_UP:
            return one(CragTrekRenderer.TOUCH_END, actionIndex, ids, xs, ys);
        case MOVE:
            return new TouchBatch(CragTrekRenderer.TOUCH_MOVE, ids, xs, ys);
        case CANCEL:
            return new TouchBatch(CragTrekRenderer.TOUCH_CANCEL, ids, xs, ys);
        default:
            return null;
        }
    }

    private static TouchBatch one(int action, int index, int[] ids, float[] xs, float[] ys) {
        if (index < 0 || index >= ids.length) {
            return null;
        }
        return new TouchBatch(action, new int[] {ids[index]}, new float[] {xs[index]}, new float[] {ys[index]});
    }
}
