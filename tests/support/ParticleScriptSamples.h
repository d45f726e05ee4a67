#pragma once

// Particle and material scripts that show most of the script language: the tests compile them, and
// the fuzz program of the script language starts from them.
namespace kite::test {

// A particle system with comments, "set" and "import" statements, a header with a colon, nested
// objects and dynamic attributes of every kind.
inline const char* const PARTICLE_SCRIPT_SAMPLE = R"(// A fire with sparks.
import * from "sparks.pu"
set $speed 12

system fire
{
    /* One technique: flames. */
    technique flames
    {
        material            flame_material
        visual_particle_quota 200
        renderer Billboard
        {
            billboard_type oriented_self
        }
        emitter Box base : "template"
        {
            emission_rate dyn_curved_linear
            {
                control_point 5 100
                control_point 0 10
            }
            time_to_live dyn_random
            {
                min 1.5
                max 2.5
            }
            velocity $speed
            position 0 -0.5 0 // a little below the centre
        }
        affector Scale
        {
            xyz_scale dyn_oscillate
            {
                oscillate_type square
                oscillate_frequency 0.5
                oscillate_amplitude 2
            }
        }
    }
}
)";

// Two materials: one with every pass setting, one that repeats a name set in the first file it is
// loaded beside.
inline const char* const MATERIAL_SCRIPT_SAMPLE = R"(// Flames and smoke.
material flame_material
{
    technique
    {
        pass
        {
            lighting off
            ambient 0.5 0.5 0.5 1
            diffuse 1 0.8 0.6 1
            specular 0.1 0.2 0.3 0.4 16
            emissive 0 0 0 1
            scene_blend add
            depth_check on
            depth_write off
            texture_unit
            {
                texture "flame.png"
                tex_address_mode mirror
            }
        }
    }
}

material smoke_material
{
    technique
    {
        pass
        {
            scene_blend alpha_blend
        }
    }
}
)";

// An effect whose techniques emit emitters, other techniques and themselves, with every emitter type,
// slaves following a master and behaviours: the fuzz program of the script language starts from it.
inline const char* const PARTICLE_EFFECT_SAMPLE = R"(system sample
{
    technique master
    {
        keep_local true
        emitter Box m
        {
            emission_rate 20
            box_width 4
            emits technique_particle inner
        }
        emitter Circle c
        {
            circle_em_random false
            emits emitter_particle line
        }
        emitter Line line
        {
            end 10 0 0
            min_increment 1
            max_increment 3
        }
        emitter Position p
        {
            add_position 1 2 3
            random_position false
            force_emission true
        }
        emitter SphereSurface s { auto_direction true }
        emitter MeshSurface mesh { mesh_name cube.mesh }
    }
    technique inner
    {
        emitter Point { emits technique_particle inner }
    }
    technique slave
    {
        behaviour Slave { }
        emitter Slave
        {
            master_technique_name master
            master_emitter_name m
        }
    }
}
)";

} // namespace kite::test
