// How the page draws its windows: a grey frame and a title bar, dark blue while the
// window is active and a grey dark enough for its white caption to be read (5.2:1) while not, and
// the client area in the system's face colour; the controls at their places in it, in the
// window's font. The picture's pixels are the canvas's own, never smoothed. The frame is the one
// the windows' layouts were drawn for, which the program gives the page ({border, titleBar}); a
// window's outer size is its client area and this frame.
var Qg58Styles = (frame) => `
html, body { margin: 0; height: 100%; }
body { position: relative; overflow: hidden; background: #3a6ea5; }
.qg58-window { position: absolute; box-sizing: border-box;
  border: ${frame.border}px solid #c8c8c8; background: #f0f0f0; outline: none; }
.qg58-window[hidden] { display: none; }
.qg58-titlebar { position: absolute; left: 0; top: 0; right: 0; height: ${frame.titleBar}px;
  box-sizing: border-box;
  display: flex; align-items: center; padding-left: 3px; background: #6b6b6b; color: #fff;
  font: bold 12px "DejaVu Sans", sans-serif; white-space: nowrap; overflow: hidden;
  user-select: none; cursor: default; touch-action: none; }
.qg58-active > .qg58-titlebar { background: #0a246a; }
.qg58-caption { overflow: hidden; text-overflow: ellipsis; }
.qg58-close { margin-left: auto; margin-right: 1px; width: 17px; height: 15px; padding: 0;
  border: 1px solid #707070; background: #e8e8e8; color: #000; font: bold 10px sans-serif;
  line-height: 12px; flex: none; }
.qg58-close::before { content: "\\2715"; }
.qg58-close:focus { outline: 1px dotted #000; outline-offset: -3px; }
.qg58-client { position: absolute; left: 0; top: ${frame.titleBar}px; right: 0; bottom: 0;
  overflow: hidden;
  font: 11px "DejaVu Sans", sans-serif; }
.qg58-control { position: absolute; box-sizing: border-box; margin: 0; font: inherit; }
input.qg58-control { padding: 0 2px; border: 1px solid #7a7a7a; background: #fff; }
button.qg58-control { padding: 0; border: 1px solid #adadad; background: #e1e1e1; }
button.qg58-control:focus { outline: 1px dotted #000; outline-offset: -4px; border-color: #0078d7; }
span.qg58-control { white-space: pre; line-height: normal; }
textarea.qg58-control { padding: 1px 2px; border: 1px solid #7a7a7a; resize: none;
  overflow: hidden; background: #fff; color: #6d6d6d; }
canvas.qg58-control { image-rendering: pixelated; }
.qg58-report { width: auto; height: auto; min-width: 220px; max-width: 480px; }
.qg58-report > .qg58-titlebar { position: static; }
.qg58-report > .qg58-client { position: static; display: grid; grid-template-columns: 32px auto;
  gap: 12px 14px; align-items: center; padding: 16px 16px 12px; }
.qg58-report-icon { position: relative; width: 32px; height: 32px; border-radius: 50%;
  background: #d7191c; }
.qg58-report-icon::before, .qg58-report-icon::after { content: ""; position: absolute;
  left: 14px; top: 7px; width: 4px; height: 18px; background: #fff; transform: rotate(45deg); }
.qg58-report-icon::after { transform: rotate(-45deg); }
.qg58-report-text { white-space: pre-wrap; }
.qg58-report > .qg58-client > button { grid-column: 1 / span 2; justify-self: center;
  width: 75px; height: 23px; font: inherit; }
.qg58-ended { position: absolute; left: 0; top: 0; margin: 16px; color: #fff;
  font: 14px "DejaVu Sans", sans-serif; }
`;
