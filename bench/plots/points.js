// The 81 points the program's picture draws with its default entries: x = 0, 0.125, ... 10 and
// y = 8·e^(−(x−2)²) + 1, for the pages that draw them with a plotting library.
'use strict';
const curveX = Array.from({length: 81}, (_, i) => i / 8);
const curveY = curveX.map(x => 8 * Math.exp(-(x - 2) * (x - 2)) + 1);
