/* The box pile the physics benchmarks drop, shared by kite's benchmark (PhysicsBench.cpp) and the
 * floor it is measured against, the same scene driven by the physics library alone
 * (PhysicsFloor.c). C, so that the floor stays a plain C program. */
#ifndef KITE_BENCH_PHYSICS_PILE_H
#define KITE_BENCH_PHYSICS_PILE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Boxes of 10 x 10 at density 0.1 (mass 10), restitution 0.5 and friction 0.5, on an 11-point grid
 * from (20, 20), 25 rows deep whatever their number: 40 columns a thousand boxes. They fall under
 * gravity (0, -98) into a static edge box 800 high whose floor is at y = 0, its walls 20 points
 * clear of the outer columns, its edges 1 point thick with the boxes' restitution and friction.
 * The world steps a fixed 1/60 s a frame; every body stays awake. */
#define KITE_PILE_BOX_SIZE 10.0
#define KITE_PILE_SPACING 11.0
#define KITE_PILE_DENSITY 0.1
#define KITE_PILE_RESTITUTION 0.5
#define KITE_PILE_FRICTION 0.5
#define KITE_PILE_GRAVITY (-98.0)
#define KITE_PILE_HEIGHT 800.0
#define KITE_PILE_BORDER 1.0
#define KITE_PILE_STEP (1.0 / 60.0)
/* The pile settles in the first frames; the benchmarks measure the rest. */
#define KITE_PILE_FRAMES 600
#define KITE_PILE_MEASURED 300

static inline int kite_pile_columns(int boxes)
{
    return boxes < 1000 ? 40 : boxes / 25;
}

static inline double kite_pile_width(int boxes)
{
    return kite_pile_columns(boxes) * KITE_PILE_SPACING + 40.0;
}

static inline double kite_pile_x(int box, int boxes)
{
    return 20.0 + (box % kite_pile_columns(boxes)) * KITE_PILE_SPACING;
}

static inline double kite_pile_y(int box, int boxes)
{
    return 20.0 + (double)(box / kite_pile_columns(boxes)) * KITE_PILE_SPACING;
}

/* The CPU time the calling thread has used, in seconds. The physics benchmarks time their frames
 * with it: on a shared machine the time other programs take from the thread is not its own. */
double kite_pile_cpu_seconds(void);

/* Drops the pile with the library alone and returns the mean CPU milliseconds per frame over the
 * measured frames: one step, then every box's position and angle read, as a game reads them to
 * draw. Negative when the library cannot make the scene. */
double kite_physics_floor_ms(int boxes);

#ifdef __cplusplus
}
#endif

#endif
