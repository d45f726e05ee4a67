/* The floor of the physics benchmarks: the box pile of PhysicsPile.h driven by the physics library
 * alone, with its own defaults, as a C program would drive it. Linked into kite's benchmark program,
 * which sets kite's frame against it in the same run, and built on its own as kite_physics_floor
 * (KITE_PHYSICS_FLOOR_MAIN): `kite_physics_floor [BOXES...]` prints one line per count. */
#include "bench/PhysicsPile.h"

#include <chipmunk/chipmunk.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

/* Where the reads go, so that they are not optimised away. */
volatile double kite_physics_floor_reads;

double kite_pile_cpu_seconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

static void add_edge(cpSpace* space, cpBody* body, cpVect a, cpVect b)
{
    cpShape* edge = cpSpaceAddShape(space, cpSegmentShapeNew(body, a, b, KITE_PILE_BORDER));
    cpShapeSetElasticity(edge, KITE_PILE_RESTITUTION);
    cpShapeSetFriction(edge, KITE_PILE_FRICTION);
}

static void free_shape(cpBody* body, cpShape* shape, void* space)
{
    (void)body;
    cpSpaceRemoveShape((cpSpace*)space, shape);
    cpShapeFree(shape);
}

static void free_body(cpBody* body, void* space)
{
    cpBodyEachShape(body, free_shape, space);
    cpSpaceRemoveBody((cpSpace*)space, body);
    cpBodyFree(body);
}

double kite_physics_floor_ms(int boxes)
{
    cpSpace* space = cpSpaceNew();
    if (!space)
        return -1.0;
    cpSpaceSetGravity(space, cpv(0.0, KITE_PILE_GRAVITY));

    const double halfWidth = kite_pile_width(boxes) / 2.0;
    const double halfHeight = KITE_PILE_HEIGHT / 2.0;
    cpBody* walls = cpSpaceAddBody(space, cpBodyNewStatic());
    cpBodySetPosition(walls, cpv(halfWidth, halfHeight));
    const cpVect corners[] = {cpv(-halfWidth, -halfHeight), cpv(halfWidth, -halfHeight),
                              cpv(halfWidth, halfHeight), cpv(-halfWidth, halfHeight)};
    for (int i = 0; i < 4; ++i)
        add_edge(space, walls, corners[i], corners[(i + 1) % 4]);

    cpBody** bodies = (cpBody**)malloc(sizeof(cpBody*) * (size_t)(boxes > 0 ? boxes : 1));
    if (!bodies)
    {
        cpSpaceFree(space);
        return -1.0;
    }
    const double side = KITE_PILE_BOX_SIZE;
    const double mass = KITE_PILE_DENSITY * side * side;
    for (int i = 0; i < boxes; ++i)
    {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(mass, cpMomentForBox(mass, side, side)));
        cpBodySetPosition(body, cpv(kite_pile_x(i, boxes), kite_pile_y(i, boxes)));
        cpShape* shape = cpSpaceAddShape(space, cpBoxShapeNew(body, side, side, 0.0));
        cpShapeSetElasticity(shape, KITE_PILE_RESTITUTION);
        cpShapeSetFriction(shape, KITE_PILE_FRICTION);
        bodies[i] = body;
    }

    /* Read as a game that draws each body reads them. */
    double reads = 0.0;
    double start = 0.0;
    for (int frame = 0; frame < KITE_PILE_FRAMES; ++frame)
    {
        if (frame == KITE_PILE_FRAMES - KITE_PILE_MEASURED)
            start = kite_pile_cpu_seconds();
        cpSpaceStep(space, KITE_PILE_STEP);
        for (int i = 0; i < boxes; ++i)
            reads += cpBodyGetPosition(bodies[i]).y + cpBodyGetAngle(bodies[i]);
    }
    const double ms = (kite_pile_cpu_seconds() - start) * 1000.0 / KITE_PILE_MEASURED;

    for (int i = 0; i < boxes; ++i)
        free_body(bodies[i], space);
    free_body(walls, space);
    free(bodies);
    cpSpaceFree(space);
    kite_physics_floor_reads = reads;
    return ms;
}

#ifdef KITE_PHYSICS_FLOOR_MAIN
int main(int argc, char** argv)
{
    static const int defaults[] = {1000, 4000};
    const int count = argc > 1 ? argc - 1 : 2;
    for (int i = 0; i < count; ++i)
    {
        const int boxes = argc > 1 ? atoi(argv[i + 1]) : defaults[i];
        if (boxes <= 0)
        {
            fprintf(stderr, "kite_physics_floor: %s is not a number of boxes\n", argv[i + 1]);
            return 2;
        }
        const double ms = kite_physics_floor_ms(boxes);
        if (ms < 0.0)
        {
            fprintf(stderr, "kite_physics_floor: the scene of %d boxes could not be made\n", boxes);
            return 1;
        }
        printf("floor boxes=%d cpu_ms_per_frame=%.3f\n", boxes, ms);
    }
    return 0;
}
#endif
