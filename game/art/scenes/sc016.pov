// SC016: the waterfront street at nightfall, 1016 pixels wide. Houses along
// the back on the left (the harbour office's door among them), the quay
// running out to the right where the water and the long pier begin, and a
// lighthouse far out. Part 0: the background; Part 1: only the crates that
// stand on the quay (the scene element the hero walks around), on a
// transparent background.
#version 3.7;
#ifndef (Part) #declare Part = 0; #end
global_settings { assumed_gamma 1.0 max_trace_level 6 }

// Level camera at eye height: the horizon lies on picture row 240 and a
// figure standing at row y is (y - 240) / 229 of its full height.
camera { location <0, 1.6, -10> look_at <0, 1.6, 0> angle 80 right x*1016/480 }

light_source { <-4, 6, -12> color rgb <0.45, 0.5, 0.75> * 0.7 shadowless }
light_source { <-2.5, 3.1, -3.5> color rgb <1.0, 0.78, 0.45> * 1.2 fade_distance 3 fade_power 2 }
light_source { <5.5, 3.1, -2.0> color rgb <1.0, 0.78, 0.45> * 1.0 fade_distance 3 fade_power 2 }

#declare Stone = texture {
  pigment { cells color_map { [0 rgb <0.26, 0.25, 0.27>] [1 rgb <0.40, 0.37, 0.36>] } scale 0.22 }
  normal { crackle 0.6 scale 0.22 }
  finish { diffuse 0.8 specular 0.1 }
}
#declare Wood = texture {
  pigment { wood turbulence 0.1 color_map { [0 rgb <0.36,0.24,0.14>] [1 rgb <0.24,0.15,0.08>] } scale <0.04,0.04,1> rotate y*90 }
  finish { diffuse 0.8 }
}
#macro Lit(C) pigment { C } finish { emission 0.9 diffuse 0 } #end

#if (Part = 0)
  sky_sphere { pigment { gradient y color_map { [0 rgb <0.55, 0.35, 0.45>] [0.12 rgb <0.25, 0.22, 0.42>] [0.4 rgb <0.06, 0.08, 0.2>] } } }

  // the quay: cobbles up to the water's edge at z = 0 right of x = 3
  box { <-30, -0.5, -20>, <30, 0, 0> texture { Stone } }
  box { <-30, -0.5, 0>, <3, 0, 40> texture { Stone } }
  plane { y, -0.35 pigment { rgb <0.05, 0.08, 0.16> } normal { waves 0.4 scale 0.5 } finish { reflection 0.35 specular 0.6 roughness 0.01 } }

  // the houses, each a block with a roof line and a few lit windows
  #macro House(X0, X1, H, C)
    box { <X0, 0, 0.2>, <X1, H, 4> pigment { C } finish { diffuse 0.75 } }
    box { <X0 - 0.1, H, 0.1>, <X1 + 0.1, H + 0.25, 4> pigment { rgb <0.18, 0.12, 0.12> } }
  #end
  House(-12, -6.2, 5.0, rgb <0.42, 0.36, 0.30>)
  House(-6.2, -1.5, 6.2, rgb <0.36, 0.33, 0.34>)
  House(-1.5, 2.9, 4.6, rgb <0.44, 0.34, 0.26>)
  #macro Window(X, Y, C) box { <X, Y, 0.1>, <X + 0.7, Y + 1.0, 0.2> Lit(C) } box { <X - 0.08, Y - 0.08, 0.15>, <X + 0.78, Y + 1.08, 0.19> pigment { rgb <0.15, 0.1, 0.07> } } #end
  Window(-9.8, 1.4, rgb <0.9, 0.7, 0.35>)
  Window(-9.8, 3.3, rgb <0.2, 0.22, 0.3>)
  Window(-4.6, 1.5, rgb <0.2, 0.22, 0.3>)
  Window(-3.2, 1.5, rgb <0.95, 0.72, 0.38>)
  Window(-4.6, 3.9, rgb <0.85, 0.65, 0.32>)
  Window(-3.2, 3.9, rgb <0.2, 0.22, 0.3>)
  Window(0.2, 1.5, rgb <0.2, 0.22, 0.3>)
  Window(1.6, 2.9, rgb <0.9, 0.66, 0.3>)
  // the harbour office's door (left) and its lamp
  box { <-8.3, 0, 0.1>, <-7.1, 2.2, 0.2> texture { Wood } }
  box { <-8.45, 2.2, 0.05>, <-6.95, 2.35, 0.2> pigment { rgb <0.15, 0.1, 0.07> } }
  box { <-8.6, 2.6, 0.05>, <-6.8, 3.1, 0.15> pigment { rgb <0.2, 0.25, 0.2> } }
  sphere { <-6.7, 2.5, 0>, 0.1 Lit(rgb <1, 0.85, 0.5>) }

  // a street lamp on each side
  #macro Lamp(X, Z)
    cylinder { <X, 0, Z>, <X, 3.0, Z>, 0.06 pigment { rgb <0.1, 0.12, 0.1> } no_shadow }
    sphere { <X, 3.1, Z>, 0.16 Lit(rgb <1, 0.85, 0.5>) no_shadow }
  #end
  Lamp(-2.5, -3.5)
  Lamp(5.5, -2.0)

  // the pier out to the right and the lighthouse far away
  union {
    box { <5.6, -0.05, 0>, <7.4, 0.05, 30> }
    #for (Z, 1, 29, 3) cylinder { <5.7, -1, Z>, <5.7, 0.5, Z>, 0.08 } cylinder { <7.3, -1, Z>, <7.3, 0.5, Z>, 0.08 } #end
    texture { Wood }
  }
  union {
    cone { <30, -0.3, 60>, 1.4, <30, 9, 60>, 0.8 pigment { rgb <0.55, 0.5, 0.5> } }
    cylinder { <30, 9, 60>, <30, 10.2, 60>, 0.9 Lit(rgb <1, 0.92, 0.6>) }
    cone { <30, 10.2, 60>, 1.0, <30, 11, 60>, 0.1 pigment { rgb <0.3, 0.1, 0.1> } }
  }
  // the post the harbour bell hangs from (the bell is an animated element)
  cylinder { <3.3, 0, -1>, <3.3, 2.6, -1>, 0.07 texture { Wood } }
  box { <3.3, 2.5, -1.05>, <3.85, 2.6, -0.95> texture { Wood } }
  // a bollard and a coil of rope at the edge
  cylinder { <4.5, 0, -0.5>, <4.5, 0.5, -0.5>, 0.15 pigment { rgb <0.12, 0.12, 0.13> } finish { specular 0.3 } }
  torus { 0.25, 0.05 translate <2.6, 0.05, -1.2> pigment { rgb <0.55, 0.45, 0.3> } }
#else
  background { rgbt 1 }
#end

// the crates: a stack on the quay that the hero must walk around
union {
  box { <0.6, 0, -3.6>, <1.8, 0.8, -2.4> }
  box { <0.75, 0.8, -3.3>, <1.55, 1.4, -2.5> rotate y * 6 }
  texture { Wood scale 0.6 }
}
