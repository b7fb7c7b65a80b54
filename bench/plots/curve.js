// The default curve as the program computes it, y = 8·e^(−(x−2)²) + 1 at the 81 points x = 0,
// 0.125, ..., 10, for the plotting libraries' pages to draw on 300 × 200 pixels, x and y from 0
// to 10; each page marks "qg58-picture-shown" once its library has drawn them.
var qg58Curve = [];
for (let i = 0; i <= 80; ++i) {
  const x = i / 8;
  qg58Curve.push({x: x, y: 8 * Math.exp(-(x - 2) * (x - 2)) + 1});
}
