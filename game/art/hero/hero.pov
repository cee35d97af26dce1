// Rusk, the hero of the sample adventure: one articulated model for every
// frame. The render script declares the switches on the command line:
//   Wardrobe  0 civil (long brown coat, cap), 1 armed (olive jacket, belt, holster);
//             2 Marta, 3 Jonas (the sample's persons, rendered by art/persons/render.sh)
//   Yaw       degrees the hero turns from facing the viewer: 0 front, 90 profile
//             (walking to the left of the picture), 180 back; negative turns right
//   Phase     walk phase 0..11 (one stride of each leg), or -1 standing
//   Shadow    0 the figure; 1 the black footprint seen from above (shadow masks)
//   FrameW, FrameH, AnchorX, AnchorY   the picture's size and where his feet stand
#version 3.7;
#ifndef (Wardrobe) #declare Wardrobe = 0; #end
#ifndef (Yaw) #declare Yaw = 0; #end
#ifndef (Phase) #declare Phase = -1; #end
#ifndef (Shadow) #declare Shadow = 0; #end

global_settings { assumed_gamma 1.0 }

#ifndef (FrameW) #declare FrameW = 150; #end     // picture size in pixels
#ifndef (FrameH) #declare FrameH = 280; #end
#ifndef (AnchorX) #declare AnchorX = 75; #end    // where his feet stand in the picture
#ifndef (AnchorY) #declare AnchorY = 270; #end
#declare Ppm = 140;                              // pixels per metre: he is about 258 pixels tall

#if (Shadow)
  camera { orthographic location <0, 5, 0> look_at <0, 0, 0> right x * FrameW / Ppm up z * FrameH / Ppm }
  background { rgbt 1 }
  light_source { <0, 10, 0> color rgb 1 }
#else
  // Straight from the front, so that the feet stand on the anchor in every view.
  #declare CamX = (FrameW / 2 - AnchorX) / Ppm;
  #declare CamY = (AnchorY - FrameH / 2) / Ppm;
  camera { orthographic location <CamX, CamY, -10> look_at <CamX, CamY, 0> right x * FrameW / Ppm up y * FrameH / Ppm }
  background { rgbt 1 }
  light_source { <-4, 7, -6> color rgb <1.0, 0.95, 0.86> * 1.05 area_light <1.2,0,0>, <0,1.2,0>, 3, 3 adaptive 1 }
  light_source { <5, 3, -2> color rgb <0.45, 0.55, 0.75> * 0.55 shadowless }
  light_source { <0, 4, 6> color rgb <0.9, 0.8, 0.6> * 0.5 shadowless }
#end

// ---- materials: slight cloth texture so that gradients do not band ----
#macro Cloth(C)
  pigment { C } finish { diffuse 0.85 ambient 0.06 specular 0.04 }
#end
#declare Skin = texture { pigment { rgb <0.80, 0.55, 0.42> } finish { diffuse 0.8 ambient 0.08 specular 0.12 roughness 0.05 } }
#declare Hair = texture { Cloth(rgb <0.16, 0.10, 0.07>) }
#declare Boot = texture { pigment { rgb <0.12, 0.08, 0.06> } finish { specular 0.3 roughness 0.02 ambient 0.05 } }
#if (Wardrobe = 2)                                 // Marta: a long blue dress and a red scarf
  #declare Coat = texture { Cloth(rgb <0.22, 0.26, 0.38>) }
  #declare Trousers = texture { Cloth(rgb <0.18, 0.19, 0.24>) }
  #declare Shirt = texture { Cloth(rgb <0.62, 0.16, 0.12>) }
#elseif (Wardrobe = 3)                             // Jonas: a navy pea coat
  #declare Coat = texture { Cloth(rgb <0.12, 0.14, 0.24>) }
  #declare Trousers = texture { Cloth(rgb <0.25, 0.24, 0.22>) }
  #declare Shirt = texture { Cloth(rgb <0.72, 0.72, 0.70>) }
#elseif (Wardrobe = 0)
  #declare Coat = texture { Cloth(rgb <0.46, 0.30, 0.16>) }
  #declare Trousers = texture { Cloth(rgb <0.18, 0.19, 0.24>) }
  #declare Shirt = texture { Cloth(rgb <0.80, 0.76, 0.66>) }
#else
  #declare Coat = texture { Cloth(rgb <0.30, 0.34, 0.20>) }
  #declare Trousers = texture { Cloth(rgb <0.26, 0.27, 0.20>) }
  #declare Shirt = texture { Cloth(rgb <0.55, 0.52, 0.40>) }
#end
#declare Black = texture { pigment { rgb 0 } finish { ambient 1 diffuse 0 } }

// ---- the pose ----
#declare Walking = (Phase >= 0);
#declare A = (Walking ? Phase / 12 * 2 * pi : 0);
#declare Swing = (Walking ? 26 * sin(A) : 0);        // hip swing, degrees
#declare KneeL = (Walking ? max(0, 40 * sin(A - 1.2)) + 6 : 3);
#declare KneeR = (Walking ? max(0, 40 * sin(A + pi - 1.2)) + 6 : 3);
#declare Bob = (Walking ? 0.018 * cos(2 * A) : 0);   // the body rises over each step
#declare ArmSwing = (Walking ? 22 * sin(A) : 0);

// A leg from the hip down, swung by `S` degrees with the knee bent by `K`.
#macro Leg(S, K)
  union {
    union {
      sphere { 0, 0.085 }
      cone { 0, 0.085, <0, -0.44, 0>, 0.065 }
      union {
        sphere { 0, 0.065 }
        cone { 0, 0.065, <0, -0.42, 0>, 0.05 }
        union {
          sphere { 0, 0.05 }
          superellipsoid { <0.35, 0.35> scale <0.055, 0.05, 0.13> translate <0, -0.03, -0.06> texture { Boot } }
          translate <0, -0.42, 0>
        }
        rotate x * -K
        translate <0, -0.44, 0>
      }
      texture { Trousers }
    }
    rotate x * -S
  }
#end

// An arm from the shoulder down.
#macro Arm(S, Elbow)
  union {
    sphere { 0, 0.06 }
    cone { 0, 0.06, <0, -0.30, 0>, 0.05 }
    union {
      sphere { 0, 0.05 }
      cone { 0, 0.05, <0, -0.27, 0>, 0.04 }
      sphere { <0, -0.30, 0>, 0.045 texture { Skin } }
      rotate x * Elbow
      translate <0, -0.30, 0>
    }
    texture { Coat }
    rotate x * S
  }
#end

#declare Head = union {
  sphere { 0, 0.105 scale <0.9, 1.08, 0.98> texture { Skin } }
  sphere { <0, -0.01, -0.1>, 0.022 texture { Skin } }                       // nose
  sphere { <-0.035, 0.02, -0.085>, 0.012 texture { Black } }                 // eyes
  sphere { <0.035, 0.02, -0.085>, 0.012 texture { Black } }
  sphere { <0, 0.03, 0.015>, 0.102 scale <0.94, 1.0, 1.0> texture { Hair } clipped_by { plane { -y, -0.02 } } }
  #if (Wardrobe = 2)                                                          // headscarf
    difference { sphere { <0, 0.035, 0.01>, 0.113 } plane { z, -0.035 rotate x * -20 } texture { Cloth(rgb <0.62, 0.16, 0.12>) } }
  #elseif (Wardrobe = 3)                                                      // knit cap and beard
    cylinder { <0, 0.04, 0.01>, <0, 0.13, 0.01>, 0.106 texture { Cloth(rgb <0.16, 0.2, 0.34>) } }
    sphere { <0, -0.06, -0.03>, 0.075 clipped_by { plane { y, -0.03 } } texture { Cloth(rgb <0.72, 0.72, 0.7>) } }
  #elseif (Wardrobe = 0)                                                      // flat cap
    union {
      cylinder { <0, 0.07, 0.01>, <0, 0.11, 0.01>, 0.112 }
      box { <-0.09, 0.07, -0.17>, <0.09, 0.085, -0.04> }
      texture { Cloth(rgb <0.30, 0.26, 0.22>) }
    }
  #else                                                                        // short-brimmed field cap
    union {
      cylinder { <0, 0.06, 0.0>, <0, 0.13, 0.0>, 0.108 }
      box { <-0.08, 0.06, -0.16>, <0.08, 0.072, -0.05> }
      texture { Cloth(rgb <0.22, 0.25, 0.15>) }
    }
  #end
  sphere { <0, -0.11, 0.0>, 0.05 scale <1, 0.9, 1> texture { Skin } }        // neck
}

#declare Torso = union {
  // the coat: chest, waist and, for the civil coat, a skirt to the knees
  superellipsoid { <0.5, 0.5> scale <0.2, 0.29, 0.12> translate <0, 1.27, 0> }
  #if (Wardrobe = 2)                                                    // a dress to the ankles
    cone { <0, 1.06, 0>, 0.19, <0, 0.12, 0>, 0.3 scale <1, 1, 0.7> }
  #elseif (Wardrobe != 1)
    cone { <0, 1.06, 0>, 0.19, <0, 0.55, 0>, 0.24 scale <1, 1, 0.62> }
    box { <-0.03, 1.3, -0.125>, <0.03, 1.5, -0.1> texture { Shirt } }     // shirt at the collar
  #else
    cone { <0, 1.06, 0>, 0.18, <0, 0.88, 0>, 0.18 scale <1, 1, 0.62> }
    torus { 0.185, 0.02 scale <1, 1, 0.64> translate <0, 1.0, 0> texture { Cloth(rgb <0.22, 0.15, 0.08>) } }
    box { <0.15, 0.86, -0.06>, <0.23, 1.0, 0.05> texture { Cloth(rgb <0.22, 0.15, 0.08>) } }   // holster
  #end
  sphere { <0, 1.52, -0.02>, 0.07 scale <1.8, 0.6, 1.3> texture { Shirt } }  // collar
  texture { Coat }
}

#declare Figure = union {
  object { Torso }
  object { Head translate <0, 1.68, -0.01> }
  object { Arm(ArmSwing, 12 + max(0, ArmSwing) * 0.6) translate <-0.24, 1.48, 0> }
  object { Arm(-ArmSwing, 12 + max(0, -ArmSwing) * 0.6) translate <0.24, 1.48, 0> }
  object { Leg(Swing, KneeL) translate <-0.1, 0.92, 0> }
  object { Leg(-Swing, KneeR) translate <0.1, 0.92, 0> }
  translate <0, Bob, 0>
}

#if (Shadow)
  object { Figure texture { Black } rotate y * Yaw }
#else
  object { Figure rotate y * Yaw }
#end
