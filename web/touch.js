// Touch and mouse: a tap or a click on the game is button 1 (start a run,
// turn, leave the game-over screen); two large buttons where the thumbs are,
// turn (button 1) and jump (button 2), and a pause button during a run. Each
// becomes a key of the game's own (Z, X, Escape) as the browser would send
// it, so the game sees the same buttons as from the keyboard and a pad, and a
// run played by touch replays the same. The buttons hide while a keyboard or
// a pad is used and come back with the next touch.
var vindrelTouch = {};

vindrelTouch.keys = {
  turn: {key: 'z', code: 'KeyZ', keyCode: 90},
  jump: {key: 'x', code: 'KeyX', keyCode: 88},
  pause: {key: 'Escape', code: 'Escape', keyCode: 27},
};

vindrelTouch.send = function (type, name) {
  var key = vindrelTouch.keys[name];
  var event = new KeyboardEvent(type, {key: key.key, code: key.code, bubbles: true,
                                       cancelable: true});
  // The program reads the legacy key codes too, which an event made by the
  // page cannot be given otherwise.
  Object.defineProperty(event, 'keyCode', {value: key.keyCode});
  Object.defineProperty(event, 'which', {value: key.keyCode});
  window.dispatchEvent(event);
};

vindrelTouch.show = function (shown) {
  document.getElementById('touch').hidden = !shown;
};

// `element` holds `name` down while a finger or the mouse is on it, unless
// `passedOn` says the game reads the press itself.
vindrelTouch.hold = function (element, name, passedOn) {
  var down = 0;
  element.addEventListener('pointerdown', function (event) {
    if (down === 0 && passedOn && passedOn()) return;
    event.preventDefault();
    if (element.setPointerCapture) element.setPointerCapture(event.pointerId);
    if (down++ === 0) vindrelTouch.send('keydown', name);
  });
  var up = function (event) {
    event.preventDefault();
    if (down === 0) return;
    down = 0;
    vindrelTouch.send('keyup', name);
  };
  element.addEventListener('pointerup', up);
  element.addEventListener('pointercancel', up);
  // No long-press menu, no double-tap zoom, no scrolling from the game.
  element.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  element.style.touchAction = 'none';
};

vindrelTouch.start = function () {
  vindrelTouch.hold(document.getElementById('canvas'), 'turn', function () {
    try {
      return !!Module.calledRun && Module._vindrel_reads_taps() === 1;
    } catch (e) {
      return false;
    }
  });
  vindrelTouch.hold(document.getElementById('touch-turn'), 'turn');
  vindrelTouch.hold(document.getElementById('touch-jump'), 'jump');
  vindrelTouch.hold(document.getElementById('touch-pause'), 'pause');
  vindrelTouch.show(window.matchMedia && matchMedia('(pointer: coarse)').matches);
  window.addEventListener('keydown', function (event) {
    if (event.isTrusted) vindrelTouch.show(false);
  }, true);
  window.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch') vindrelTouch.show(true);
  }, true);
  window.addEventListener('gamepadconnected', function () { vindrelTouch.show(false); }, true);
  // Pause, during a run only (Escape on the title ends the game). Asked ten
  // times a second on a timer: an animation frame of the page's own would
  // come between the game's.
  var pause = document.getElementById('touch-pause');
  setInterval(function () {
    // The program answers once it runs, and no more once it has ended.
    var playing = false;
    try {
      playing = !!Module.calledRun && Module._vindrel_in_play() === 1;
    } catch (e) {}
    pause.style.visibility = playing ? 'visible' : 'hidden';
  }, 100);
};
