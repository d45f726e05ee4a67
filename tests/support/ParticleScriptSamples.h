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

// An effect with every affector type of the scripts, in both keyword forms and with attribute
// blocks, emitted techniques carrying copies of them: the fuzz program starts from it too.
inline const char* const PARTICLE_AFFECTOR_SAMPLE = R"(system affected
{
    technique swarm
    {
        emitter Point
        {
            emission_rate 40
            time_to_live 2
            emits technique_particle carried
        }
        affector LinearForce
        {
            force_vector 0 -10 0
            force_application add
        }
        affector SineForce
        {
            force_aff_vector 1 0 0
            min_frequency 1
            max_frequency 3
        }
        affector Gravity
        {
            gravity 5
            position 0 10 0
            mass_affector 2
        }
        affector Jet
        {
            acceleration dyn_curved_linear
            {
                control_point 0 0
                control_point 1 3
            }
        }
        affector ScaleVelocity
        {
            velocity_scale -2
            stop_at_flip true
            since_start_system true
        }
        affector Colour
        {
            time_colour 0 1 0.5 0 1
            time_colour 1 0 0 1
            colour_operation multiply
        }
        affector Scale
        {
            xyz_scale 2
            x_scale dyn_random
            {
                min 1
                max 2
            }
            affect_specialisation special_ttl_decrease
        }
        affector TextureAnimator
        {
            texture_coords_end 3
            texture_animation_type up_down
        }
        affector TextureRotator
        {
            tex_rot_use_own_rotation true
            rotation_speed dyn_oscillate
            {
                oscillate_amplitude 2
            }
        }
        affector GeometryRotator
        {
            rotation_axis 0 1 0
            geom_rot_rotation_speed 3
        }
        affector Vortex
        {
            rotation_axis 0 1 0
            rotation_speed 2
            exclude_emitter nobody
        }
        affector Line
        {
            end 0 1 0
            drift 0.5
            time_step 0
            max_deviation 2
        }
        affector Randomiser
        {
            max_deviation_x 1
            use_direction false
            time_step 0.05
        }
        affector Align
        {
            resize true
        }
        affector FlockCentering { }
        affector ParticleFollower
        {
            min_distance 1
            max_distance 50
        }
        affector PathFollower
        {
            path_follower_point 0 0 0
            path_follower_point 0 5 0
            path_follower_point 5 5 0
        }
        affector CollisionAvoidance
        {
            avoidance_radius 4
        }
        affector VelocityMatching
        {
            radius 4
        }
        affector ForceField
        {
            forcefield_type matrix
            octaves 3
            worldsize 50 50 50
            movement 10 0 0
            movement_frequency 2
        }
        affector PlaneCollider
        {
            normal 0 1 0
            collision_type flow
            friction 0.5
        }
        affector BoxCollider
        {
            box_width 20
            inner_collision true
            intersection box
        }
        affector SphereCollider
        {
            radius 3
            collision_type flow
            bouncyness 0.5
        }
        affector InterParticleCollider
        {
            adjustment 2
            collision_response angle_based_velocity
            friction 1
        }
        affector Dummy01
        {
            force_vector 1 1 1
        }
        affector Dummy02
        {
            friction 1
        }
    }
    technique carried
    {
        emitter Point { emission_rate 5 }
        affector SphereCollider
        {
            radius 0
            inner_collision true
        }
        affector Line
        {
            time_step -1
        }
        affector ForceField
        {
            worldsize 0 0 0
            octaves 0
        }
        affector Scale
        {
            x_scale -100
        }
    }
}
)";

// Observers of every type with their handlers, across two techniques.
inline const char* const PARTICLE_OBSERVER_SAMPLE = R"(system watched
{
    technique sparks
    {
        emitter Point spray
        {
            emission_rate 20
            time_to_live 0.4
            velocity 30
        }
        observer OnExpire
        {
            handler DoPlacementParticle
            {
                force_emitter puff
                number_of_particles 3
                inherit_position true
                inherit_colour true
            }
        }
        observer OnCount { count_threshold greater_than 5
            handler DoEnableComponent { enable_component emitter_component spray false } }
        observer OnTime { on_time greater_than 0.1
            observe_interval 0.2
            handler DoScale { scale_type velocity
                scale_fraction 0.5 } }
        observer OnPosition { position_y greater_than 3
            handler DoFreeze { } }
        observer OnVelocity { velocity_threshold equals 30
            handler DoAffector { force_affector missing
                pre_post true } }
        observer OnRandom { random_threshold 0.9
            handler DoEnableComponent { enable_component technique_component puffs false } }
        observer OnQuota { observe_particle_type affector_particle
            handler DoExpire { } }
        observer OnEventFlag { event_flag 4
            observe_until_event true }
        observer OnEmission { handler DoScale { } }
        observer OnCollision { handler DoExpire { } }
        observer OnClear { handler DoStopSystem { } }
    }
    technique puffs
    {
        emitter Point puff
        {
            emission_rate 0
            time_to_live 0.3
        }
    }
}
)";

// A handler in a top-level alias, whose context is the whole particle system.
inline const char* const PARTICLE_ALIAS_HANDLER_SAMPLE = R"(alias holder
{
    handler DoScale { scale_fraction 0.5 }
    handler DoPlacementParticle { force_emitter e }
}
system s
{
    technique t
    {
        emitter Point e { emission_rate 8 }
        observer OnTime { }
    }
}
)";

// Every render type with its properties, some with values that do not read: the fuzz program of the
// script language starts from it too.
inline const char* const PARTICLE_RENDERS_SAMPLE = R"(system renders
{
    technique billboards
    {
        material glow
        visual_particle_quota 20
        emitter Point { emission_rate 50 time_to_live 2 velocity 3 }
        renderer Billboard
        {
            billboard_type perpendicular_self
            billboard_origin bottom_right
            billboard_rotation_type vertex
            common_direction 0 1 0
            common_up_vector 1 0 0
            texture_coords_rows 2
            texture_coords_columns 65536
        }
    }
    technique trail
    {
        emitter Point { emission_rate 10 }
        renderer RibbonTrail
        {
            max_elements 10
            ribbontrail_length 400
            ribbontrail_width 5
            random_initial_colour true
            initial_colour 1 0 0 1
            colour_change 0.5 0.5 0.5 0.5
        }
    }
    technique beam
    {
        emitter Point { emission_rate 10 }
        renderer Beam
        {
            beam_deviation 2
            number_of_segments 2
            beam_jump_segments true
            beam_texcoord_direction tcd_v
            update_interval 0.1
        }
    }
    technique shapes
    {
        emitter Point { emission_rate 10 }
        renderer Box { }
        renderer Sphere { }
        renderer Entity { mesh_name ship.mesh }
    }
}
)";

} // namespace kite::test
