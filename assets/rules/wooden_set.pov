// SPDX-License-Identifier: MIT
// The game as a physical set: five wooden boards stacked as a stepped
// pyramid, red and blue discs sitting in round hollows. Rendered by
// make_rules_pictures.sh and scaled down to the rules window's picture.
#version 3.7;

#include "colors.inc"
#include "shapes.inc"

global_settings {
  assumed_gamma 1.0
  max_trace_level 8
  radiosity {
    pretrace_start 0.08
    pretrace_end 0.01
    count 120
    nearest_count 8
    error_bound 0.6
    recursion_limit 1
    low_error_factor 0.5
    gray_threshold 0.0
    brightness 1.0
    adc_bailout 0.01 / 2
  }
}

// One unit is one cell. Board rows run along +z, columns along +x; the base
// board covers 0..6 on both.
#declare BoardThickness = 0.42;
#declare HollowRadius = 0.37;
#declare HollowDepth = 0.11;
#declare DiscRadius = 0.31;
#declare DiscHeight = 0.13;

// Tier origins as the game counts them (column, row of the base cell under
// the tier's first cell): a staggered stack, each tier one cell in or flush.
#declare TierCount = 5;
#declare OriginX = array[5] {1, 2, 2, 3, 3};
#declare OriginZ = array[5] {1, 2, 2, 3, 3};

// Each tier a different cut of wood, dark at the base and pale at the top.
#macro WoodTexture(Light, Dark, Seed, Angle)
  texture {
    pigment {
      wood
      turbulence <0.04, 0.04, 0.3>
      octaves 5
      lambda 2.4
      color_map {
        [0.00 color Light]
        [0.40 color Light * 0.93]
        [0.62 color Dark]
        [0.78 color Light * 0.90]
        [1.00 color Light]
      }
      scale <0.11, 0.11, 1>
      translate <Seed, 2.5 * Seed, 0>
      rotate <4, 90 + Angle, 0>
    }
    normal { wood 0.08 turbulence 0.06 scale <0.11, 0.11, 1> translate <Seed, 2.5 * Seed, 0> rotate <4, 90 + Angle, 0> }
    finish { ambient 0 diffuse 0.78 specular 0.22 roughness 0.035 reflection { 0.015 } }
  }
#end

#declare TierWood = array[5];
#declare TierWood[0] = WoodTexture(rgb <0.36, 0.19, 0.085>, rgb <0.20, 0.09, 0.035>, 0.3, 0)
#declare TierWood[1] = WoodTexture(rgb <0.55, 0.30, 0.13>, rgb <0.36, 0.17, 0.06>, 1.7, 90)
#declare TierWood[2] = WoodTexture(rgb <0.72, 0.46, 0.22>, rgb <0.52, 0.30, 0.12>, 2.9, 0)
#declare TierWood[3] = WoodTexture(rgb <0.84, 0.64, 0.40>, rgb <0.66, 0.45, 0.24>, 4.1, 90)
#declare TierWood[4] = WoodTexture(rgb <0.93, 0.80, 0.60>, rgb <0.78, 0.62, 0.42>, 5.3, 0)

#macro TierSide(T) (6 - T) #end
#macro TierLeft(T) (OriginX[T] - 1) #end
#macro TierNear(T) (OriginZ[T] - 1) #end
#macro TierTop(T) ((T + 1) * BoardThickness) #end

// The topmost tier over base cell (Column, Row), both counted from 1.
#macro TopTierAt(Column, Row)
  #local Found = 0;
  #for (T, 0, TierCount - 1)
    #if (Column >= OriginX[T] & Column < OriginX[T] + TierSide(T) & Row >= OriginZ[T] & Row < OriginZ[T] + TierSide(T))
      #local Found = T;
    #end
  #end
  Found
#end

// A dish-shaped hollow: a large sphere whose cap dips HollowDepth into the
// board and meets its top at HollowRadius.
#declare HollowLift = (HollowRadius * HollowRadius - HollowDepth * HollowDepth) / (2 * HollowDepth);
#macro Hollow(X, Z, Top)
  sphere { <X, Top + HollowLift, Z>, HollowLift + HollowDepth }
#end

#for (T, 0, TierCount - 1)
  #local S = TierSide(T);
  #local X0 = TierLeft(T);
  #local Z0 = TierNear(T);
  #local Top = TierTop(T);
  difference {
    Round_Box(<X0 + 0.01, Top - BoardThickness, Z0 + 0.01>, <X0 + S - 0.01, Top, Z0 + S - 0.01>, 0.045, 0)
    #for (I, 0, S - 1)
      #for (J, 0, S - 1)
        Hollow(X0 + I + 0.5, Z0 + J + 0.5, Top)
      #end
    #end
    texture { TierWood[T] }
  }
#end

#declare RedDisc = texture {
  pigment { color rgb <0.78, 0.04, 0.03> }
  finish { ambient 0 diffuse 0.72 specular 0.55 roughness 0.012 reflection { 0.04 } }
}
#declare BlueDisc = texture {
  pigment { color rgb <0.03, 0.05, 0.72> }
  finish { ambient 0 diffuse 0.72 specular 0.55 roughness 0.012 reflection { 0.04 } }
}

// A disc resting in the hollow of base cell (Column, Row) on whichever tier
// is topmost there.
#macro Disc(Column, Row, Colour)
  #local T = TopTierAt(Column, Row);
  #local Y = TierTop(T) - HollowDepth + 0.035;
  object {
    Round_Cylinder(<Column - 0.5, Y, Row - 0.5>, <Column - 0.5, Y + DiscHeight, Row - 0.5>, DiscRadius, 0.035, 0)
    texture { Colour }
  }
#end

// A game in the middle: blue has four in a row along the near edge.
Disc(1, 1, BlueDisc)
Disc(2, 1, BlueDisc)
Disc(3, 1, BlueDisc)
Disc(4, 1, BlueDisc)
Disc(1, 3, RedDisc)
Disc(1, 5, RedDisc)
Disc(2, 6, BlueDisc)
Disc(4, 6, RedDisc)
Disc(6, 2, RedDisc)
Disc(6, 4, BlueDisc)
Disc(2, 3, RedDisc)
Disc(5, 2, RedDisc)
Disc(3, 3, BlueDisc)
Disc(4, 4, RedDisc)
Disc(5, 5, RedDisc)
Disc(3, 5, BlueDisc)

// A linen-covered table and a soft wall behind it.
plane {
  y, 0
  texture {
    pigment { color rgb <0.70, 0.68, 0.62> }
    normal { bumps 0.08 scale 0.02 }
    finish { ambient 0 diffuse 0.85 }
  }
}
sky_sphere {
  pigment {
    gradient y
    color_map { [0 color rgb <0.82, 0.80, 0.75>] [1 color rgb <0.55, 0.56, 0.60>] }
  }
}

// A large soft key light from the upper left and a weak fill from the right.
light_source {
  <-9, 16, -7>
  color rgb <1.0, 0.96, 0.88> * 1.25
  area_light <4, 0, 0>, <0, 0, 4>, 7, 7
  adaptive 1
  circular
  orient
}
light_source {
  <14, 9, -4>
  color rgb <0.75, 0.80, 0.95> * 0.30
  shadowless
}

camera {
  perspective
  location <-3.2, 8.6, -8.0>
  look_at <3.15, 0.35, 2.75>
  angle 36.5
  right x * image_width / image_height
}
