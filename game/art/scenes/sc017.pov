// SC017: the end of the long pier, at night. The lighthouse's foot on the
// left with its door, the planks of the pier, the open sea, and a brass
// spyglass on its stand by the rail. Part 0: the background; Part 1: only
// the spyglass (a scene element), on a transparent background.
#version 3.7;
#ifndef (Part) #declare Part = 0; #end
global_settings { assumed_gamma 1.0 max_trace_level 6 }

// Level camera at eye height: horizon on row 240, as in the street.
camera { location <0, 1.6, -8> look_at <0, 1.6, 0> angle 66 right x*640/480 }

light_source { <-3, 6, -10> color rgb <0.4, 0.45, 0.7> * 0.8 shadowless }
light_source { <-2.2, 2.6, -0.6> color rgb <1.0, 0.8, 0.5> * 1.3 fade_distance 3 fade_power 2 }

#declare Wood = texture {
  pigment { wood turbulence 0.1 color_map { [0 rgb <0.40,0.28,0.17>] [1 rgb <0.26,0.17,0.10>] } scale <0.05,0.05,1> rotate y*90 }
  normal { gradient x 0.4 scale 0.3 }
  finish { diffuse 0.8 }
}
#macro Lit(C) pigment { C } finish { emission 0.9 diffuse 0 } #end

#if (Part = 0)
  sky_sphere { pigment { gradient y color_map { [0 rgb <0.16, 0.14, 0.3>] [0.3 rgb <0.04, 0.05, 0.14>] [1 rgb <0.02, 0.02, 0.08>] } } }
  #declare R = seed(17);
  #for (I, 1, 90)
    sphere { <rand(R) * 160 - 80, 12 + rand(R) * 50, 120> 0.12 + rand(R) * 0.1 Lit(rgb 0.9) no_shadow }
  #end
  plane { y, -0.4 pigment { rgb <0.03, 0.06, 0.14> } normal { waves 0.5 scale 0.6 } finish { reflection 0.4 specular 0.7 roughness 0.01 } }

  // the pier's deck, its posts and rail
  union {
    box { <-8, -0.1, -12>, <5, 0, 3> }
    #for (X, -7, 5, 2) cylinder { <X, -2, 3>, <X, 1.1, 3>, 0.1 } #end
    box { <-8, 1.0, 2.95>, <5, 1.08, 3.05> }
    box { <4.95, 1.0, -12>, <5.05, 1.08, 3> }
    #for (Z, -6, 3, 3) cylinder { <5, -2, Z>, <5, 1.1, Z>, 0.1 } #end
    texture { Wood }
  }
  // the lighthouse's foot: a white stone tower with a red band and a door
  union {
    cylinder { <-5.2, 0, 2.2>, <-5.2, 14, 2.2>, 2.6 pigment { rgb <0.8, 0.78, 0.74> } normal { bumps 0.1 scale 0.1 } }
    cylinder { <-5.2, 3.2, 2.2>, <-5.2, 4.2, 2.2>, 2.62 pigment { rgb <0.55, 0.12, 0.1> } }
    intersection {                                                       // the door, on the tower's face
      cylinder { <-5.2, 0, 2.2>, <-5.2, 2.1, 2.2>, 2.64 }
      box { <-3.9, 0, -3>, <-3.0, 2.1, 0.6> }
      pigment { rgb <0.2, 0.22, 0.3> }
    }
  }
  sphere { <-2.4, 2.5, -0.6>, 0.09 Lit(rgb <1, 0.85, 0.5>) }
  // a ferry's light far out on the water
  sphere { <22, 0.4, 90>, 0.3 Lit(rgb <1, 0.7, 0.3>) }
  // a lantern and a coil of rope on the deck
  cylinder { <2.6, 0, 0.2>, <2.6, 0.35, 0.2>, 0.12 pigment { rgb <0.15, 0.15, 0.12> } }
  sphere { <2.6, 0.25, 0.2>, 0.08 Lit(rgb <1, 0.8, 0.45>) }
  torus { 0.3, 0.06 translate <-0.8, 0.06, 1.6> pigment { rgb <0.55, 0.45, 0.3> } }
#else
  background { rgbt 1 }
#end

// the spyglass on its tripod, pointing out to sea
union {
  cylinder { <3.4, 0, -1.6>, <3.5, 1.25, -1.4>, 0.025 }
  cylinder { <3.7, 0, -1.2>, <3.5, 1.25, -1.4>, 0.025 }
  cylinder { <3.3, 0, -1.1>, <3.5, 1.25, -1.4>, 0.025 }
  pigment { rgb <0.25, 0.18, 0.1> }
}
union {
  cylinder { <3.2, 1.22, -1.6>, <3.9, 1.36, -1.1>, 0.05 }
  cylinder { <3.05, 1.19, -1.72>, <3.3, 1.24, -1.53>, 0.04 }
  pigment { rgb <0.75, 0.58, 0.25> } finish { specular 0.7 metallic reflection 0.1 }
}
