#pragma once
// How far apart two colours look: CIE L*a*b* from sRGB (D65) and the CIEDE2000 difference, the
// measure the pack's skin tones and face parts are held to (about 1 is the smallest difference an eye
// sees side by side; 10 and up reads as another colour at a glance).
namespace check {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// An sRGB colour with components 0..1.
Lab LabFromSrgb(double r, double g, double b);
// CIEDE2000 with the reference weights (kL = kC = kH = 1).
double DeltaE2000(const Lab& x, const Lab& y);

}  // namespace check
