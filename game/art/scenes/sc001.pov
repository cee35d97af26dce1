// SC001: the harbour office at dusk. A lit room with a door to the street: plank
// floor, plaster walls, a window on the harbour, a desk with a lamp.
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 6 }

camera { location <0, 1.65, -4.6> look_at <0, 1.25, 0> angle 62 right x*640/480 }

light_source { <1.6, 2.55, 0.6> color rgb <1.0, 0.82, 0.58> * 1.3 area_light <0.6,0,0>, <0,0,0.6>, 3, 3 adaptive 1 jitter fade_distance 3 fade_power 2 }
light_source { <-2.8, 2.2, 2.6> color rgb <0.45, 0.55, 0.8> * 0.6 shadowless }
light_source { <0, 2.8, -4> color rgb <0.25, 0.23, 0.22> shadowless }

#declare Plank = texture {
  pigment { wood turbulence 0.08 color_map { [0 rgb <0.42,0.26,0.14>] [0.6 rgb <0.33,0.2,0.1>] [1 rgb <0.25,0.14,0.07>] } scale <0.03,0.03,1> rotate y*90 }
  normal { gradient x 0.35 scale 0.25 }
  finish { diffuse 0.8 specular 0.15 roughness 0.05 }
}
#declare Plaster = texture {
  pigment { granite color_map { [0 rgb <0.55,0.47,0.36>] [1 rgb <0.47,0.40,0.31>] } scale 0.6 }
  normal { bumps 0.12 scale 0.03 }
  finish { diffuse 0.85 }
}
#declare Trim = texture { pigment { rgb <0.24,0.15,0.09> } finish { specular 0.2 } }

// floor, back wall, side walls, ceiling
plane { y, 0 texture { Plank } }
difference {
  box { <-3.2, 0, 2.5>, <3.2, 3, 2.6> }
  box { <-2.4, 1.0, 2.4>, <-1.0, 2.2, 2.7> }
  box { <-0.45, -0.1, 2.4>, <0.45, 2.05, 2.7> }   // the doorway to the street
  texture { Plaster }
}

// The street door. Door 0: the background, the doorway open on the evening
// street (the closed door is a scene element drawn over it); Door 1: the
// door closed, from which the element's picture is cut.
#ifndef (Door) #declare Door = 0; #end
difference {
  box { <-0.55, 0, 2.46>, <0.55, 2.15, 2.62> }
  box { <-0.45, -0.1, 2.4>, <0.45, 2.05, 2.7> }
  texture { Trim }
}
#if (Door = 0)
  box { <-0.45, 0, 2.6>, <0.45, 0.01, 5> pigment { rgb <0.18, 0.17, 0.2> } }
  box { <-3, -1, 5>, <3, 4, 5.1> pigment { gradient y color_map { [0 rgb <0.12, 0.1, 0.16>] [0.45 rgb <0.35, 0.25, 0.45>] [1 rgb <0.08, 0.1, 0.25>] } scale 3 translate y * -0.5 } finish { emission 0.8 diffuse 0 } }
  sphere { <0.25, 1.7, 4.9>, 0.06 pigment { rgb <1, 0.85, 0.5> } finish { emission 1 } }
#else
  union {
    box { <-0.45, 0, 2.54>, <0.45, 2.05, 2.58> }
    box { <-0.4, 1.75, 2.52>, <0.4, 1.85, 2.54> }
    box { <-0.4, 0.25, 2.52>, <0.4, 0.35, 2.54> }
    texture { Plank rotate z * 90 scale 0.6 }
  }
  sphere { <0.33, 1.0, 2.52>, 0.035 pigment { rgb <0.7, 0.55, 0.2> } finish { specular 0.6 metallic } }
  box { <0.3, 0.86, 2.525>, <0.36, 0.94, 2.54> pigment { rgb <0.5, 0.4, 0.15> } finish { metallic } }
#end
box { <-3.3, 0, -5>, <-3.2, 3, 2.6> texture { Plaster } }
box { <3.2, 0, -5>, <3.3, 3, 2.6> texture { Plaster } }
plane { -y, -3 pigment { rgb <0.3,0.25,0.2> } }
box { <-3.2, 0, 2.42>, <3.2, 0.16, 2.5> texture { Trim } }

// window on the back wall with the evening harbour behind it
difference {
  box { <-2.5, 0.9, 2.45>, <-0.9, 2.3, 2.65> }
  box { <-2.4, 1.0, 2.4>, <-1.0, 2.2, 2.7> }
  texture { Trim }
}
box { <-2.4, 1.0, 2.7>, <-1.0, 2.2, 2.72> pigment { gradient y color_map { [0 rgb <0.95,0.55,0.3>] [0.5 rgb <0.45,0.35,0.55>] [1 rgb <0.15,0.18,0.35>] } scale 1.2 translate y*1.0 } finish { emission 0.9 diffuse 0 } }
box { <-1.72, 1.0, 2.5>, <-1.68, 2.2, 2.55> texture { Trim } }
box { <-2.4, 1.58, 2.5>, <-1.0, 1.62, 2.55> texture { Trim } }

// the desk, its lamp and a ledger
union {
  box { <0.8, 0.74, 0.2>, <2.4, 0.8, 1.1> }
  box { <0.85, 0, 0.25>, <0.95, 0.74, 0.35> }
  box { <2.25, 0, 0.25>, <2.35, 0.74, 0.35> }
  box { <0.85, 0, 0.95>, <0.95, 0.74, 1.05> }
  box { <2.25, 0, 0.95>, <2.35, 0.74, 1.05> }
  box { <0.95, 0.4, 0.3>, <2.25, 0.72, 1.0> }
  texture { Plank scale 0.5 }
}
union {
  cylinder { <1.9, 0.8, 0.8>, <1.9, 0.83, 0.8>, 0.1 }
  cylinder { <1.9, 0.8, 0.8>, <1.9, 1.2, 0.8>, 0.015 }
  cone { <1.9, 1.12, 0.8>, 0.16, <1.9, 1.3, 0.8>, 0.05 open }
  pigment { rgb <0.2,0.35,0.25> } finish { specular 0.5 metallic }
}
sphere { <1.9, 1.16, 0.8>, 0.04 pigment { rgb 1 } finish { emission 1 } no_shadow }
light_source { <1.9, 1.1, 0.8> color rgb <1,0.8,0.5> * 0.8 fade_distance 0.8 fade_power 2 }
box { <1.1, 0.8, 0.45>, <1.5, 0.83, 0.75> rotate y*8 pigment { rgb <0.5,0.12,0.1> } }

// a chest on the left and a crate by the wall
box { <-2.9, 0, 0.9>, <-1.9, 0.55, 1.6> texture { Plank rotate y*90 } }
box { <-2.95, 0.55, 0.85>, <-1.85, 0.62, 1.65> texture { Trim } }
box { <2.4, 0, 1.6>, <3.1, 0.7, 2.3> rotate y*-10 texture { Plank scale 0.7 } }
