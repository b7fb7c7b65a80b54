// The probe's standard input under node, read as the native probe reads it: each read waits
// until the next bytes come or the input ends, so that a program may write its requests one by
// one. (Emscripten's own reader takes a pipe that is still empty for the input's end.)
if (typeof process == 'object' && process.versions && process.versions.node) {
  Module['stdin'] = (function () {
    const fs = require('fs');
    const chunk = Buffer.alloc(65536);
    const pause = new Int32Array(new SharedArrayBuffer(4));
    let bytes = chunk.subarray(0, 0);
    let at = 0;
    let ended = false;
    return function () {
      while (at === bytes.length && !ended) {
        let count;
        try {
          count = fs.readSync(0, chunk, 0, chunk.length, null);
        } catch (error) {
          // A pipe another program made non-blocking has nothing yet: wait a little.
          if (error.code !== 'EAGAIN') throw error;
          Atomics.wait(pause, 0, 0, 5);
          continue;
        }
        ended = count === 0;
        bytes = chunk.subarray(0, count);
        at = 0;
      }
      return ended && at === bytes.length ? null : bytes[at++];
    };
  })();
}
