// Rusk's talking face, 112 x 136 pixels, with the eye and mouth frames the
// engine draws over it. Declared switches:
//   Wardrobe  0 civil (flat cap), 1 armed (field cap); 2 Marta, 3 Jonas (the sample's persons)
//   Eyes      1 open, 2 half shut, 3 shut
//   Mouth     1 closed, 2 a little open, 3 open ("i"), 4 round ("u"), 5 wide ("a", "e", "o"):
//             the lip-sync shapes 0 to 4 of a spoken text, in order
//   WinX, WinY, WinW, WinH   the part of the face picture to render (pixels)
#version 3.7;
#ifndef (Wardrobe) #declare Wardrobe = 0; #end
#ifndef (Eyes) #declare Eyes = 1; #end
#ifndef (Mouth) #declare Mouth = 1; #end
#ifndef (WinX) #declare WinX = 0; #end
#ifndef (WinY) #declare WinY = 0; #end
#ifndef (WinW) #declare WinW = 112; #end
#ifndef (WinH) #declare WinH = 136; #end
#declare Ppm = 420;                     // pixels per metre
#declare CX = (WinX + WinW / 2 - 56) / Ppm;
#declare CY = (68 - WinY - WinH / 2) / Ppm;

global_settings { assumed_gamma 1.0 }
camera { orthographic location <CX, CY, -5> look_at <CX, CY, 0> right x * WinW / Ppm up y * WinH / Ppm }
background { rgb <0.12, 0.2, 0.22> }
light_source { <-2, 2, -4> color rgb <1, 0.93, 0.84> * 1.1 area_light <0.6,0,0>, <0,0.6,0>, 3, 3 adaptive 1 }
light_source { <3, 0.5, -2> color rgb <0.4, 0.5, 0.7> * 0.5 shadowless }

#declare Skin = texture { pigment { rgb <0.80, 0.56, 0.43> } normal { bumps 0.08 scale 0.003 } finish { diffuse 0.8 ambient 0.08 specular 0.1 roughness 0.04 } }
#declare Lip = texture { pigment { rgb <0.62, 0.32, 0.28> } finish { diffuse 0.8 ambient 0.06 specular 0.2 } }
#declare Dark = texture { pigment { rgb <0.12, 0.04, 0.04> } finish { ambient 0.05 } }
#declare Hair = texture { pigment { rgb <0.16, 0.10, 0.07> } normal { bumps 0.3 scale 0.004 } finish { diffuse 0.8 ambient 0.05 } }
#macro Cloth(C) texture { pigment { C } normal { bumps 0.2 scale 0.005 } finish { diffuse 0.85 ambient 0.06 } } #end

// One eye at x: the ball, its iris, and the lid that the Eyes switch lowers.
#macro Eye(X)
  union {
    sphere { 0, 0.013 pigment { rgb <0.95, 0.93, 0.88> } finish { specular 0.6 roughness 0.01 } }
    sphere { <0, 0, -0.0105>, 0.006 pigment { rgb <0.25, 0.35, 0.3> } finish { specular 0.8 roughness 0.005 } }
    sphere { <0, 0, -0.014>, 0.0028 pigment { rgb 0 } }
    // the lid: a shell over the ball, turned down by 0, 55 or 100 degrees
    difference {
      sphere { 0, 0.0145 }
      sphere { 0, 0.013 }
      plane { y, 0 rotate x * (Eyes = 1 ? -20 : Eyes = 2 ? 45 : 95) }
      texture { Skin }
    }
    box { <-0.017, 0.012, -0.016>, <0.017, 0.016, 0.0> rotate z * (X < 0 ? 8 : -8) texture { Hair } }   // brow
    translate <X, 0.03, -0.088>
  }
#end

#declare MouthOpen = (Mouth = 1 ? 0.0015 : Mouth = 2 ? 0.006 : Mouth = 3 ? 0.011 : Mouth = 4 ? 0.012 : 0.016);
#declare MouthWide = (Mouth = 4 ? 0.014 : Mouth = 5 ? 0.028 : 0.025);
#declare Lips = union {
  sphere { 0, 1 scale <MouthWide, MouthOpen + 0.004, 0.01> texture { Dark } }
  torus { 1, 0.22 rotate x * 90 scale <MouthWide, MouthOpen + 0.004, 0.01> texture { Lip } }
  translate <0, -0.04, -0.093>
}

union {
  sphere { 0, 0.1 scale <0.86, 1.05, 0.95> texture { Skin } }            // head
  sphere { <0, -0.005, -0.095>, 0.017 scale <1, 1.2, 1> texture { Skin } }  // nose
  sphere { <-0.087, 0.0, 0>, 0.02 scale <0.5, 1, 0.8> texture { Skin } }   // ears
  sphere { <0.087, 0.0, 0>, 0.02 scale <0.5, 1, 0.8> texture { Skin } }
  Eye(-0.034)
  Eye(0.034)
  object { Lips }
  sphere { <0, 0.02, 0.012>, 0.098 scale <0.9, 1, 1> texture { Hair } clipped_by { plane { -y, -0.035 } } }
  #if (Wardrobe = 2)                                                       // Marta: a red headscarf
    difference {
      sphere { <0, 0.015, 0.01>, 0.108 scale <0.92, 1.02, 1> }
      plane { z, -0.05 rotate x * -20 }
      Cloth(rgb <0.62, 0.16, 0.12>)
    }
    cone { <0, -0.12, 0.01>, 0.08, <0, -0.2, 0.01>, 0.13 Cloth(rgb <0.22, 0.26, 0.34>) }   // shawl
  #elseif (Wardrobe = 3)                                                   // Jonas: knit cap and a grey beard
    cylinder { <0, 0.04, 0.01>, <0, 0.12, 0.01>, 0.104 Cloth(rgb <0.16, 0.2, 0.34>) }
    torus { 0.1, 0.012 translate <0, 0.045, 0.01> Cloth(rgb <0.16, 0.2, 0.34>) }
    difference {
      sphere { <0, -0.05, -0.04>, 0.075 scale <1, 1.1, 1> }
      plane { y, -0.03 }
      box { <-0.03, -0.058, -0.2>, <0.03, -0.022, 0> }                    // the mouth stays free
      texture { pigment { rgb <0.72, 0.72, 0.7> } normal { bumps 0.4 scale 0.004 } finish { diffuse 0.8 ambient 0.08 } }
    }
    cone { <0, -0.12, 0.01>, 0.08, <0, -0.2, 0.01>, 0.13 Cloth(rgb <0.12, 0.14, 0.24>) }   // pea coat collar
  #elseif (Wardrobe = 0)
    union {
      cylinder { <0, 0.075, 0.005>, <0, 0.105, 0.005>, 0.1 }
      box { <-0.085, 0.072, -0.15>, <0.085, 0.082, -0.06> }
      Cloth(rgb <0.30, 0.26, 0.22>)
    }
    cone { <0, -0.12, 0.01>, 0.08, <0, -0.2, 0.01>, 0.13 Cloth(rgb <0.46, 0.30, 0.16>) }   // coat collar
  #else
    union {
      cylinder { <0, 0.065, 0>, <0, 0.125, 0>, 0.098 }
      box { <-0.075, 0.062, -0.14>, <0.075, 0.07, -0.06> }
      Cloth(rgb <0.22, 0.25, 0.15>)
    }
    cone { <0, -0.12, 0.01>, 0.08, <0, -0.2, 0.01>, 0.13 Cloth(rgb <0.30, 0.34, 0.20>) }
  #end
  cylinder { <0, -0.08, 0.01>, <0, -0.14, 0.01>, 0.045 texture { Skin } }   // neck
  translate <0, 0.01, 0>
}
