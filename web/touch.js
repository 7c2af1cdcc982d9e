// Touch and mouse: a tap or a click on the game is button 1 (start a run,
// turn, leave the game-over screen); two large buttons where the thumbs are,
// turn (button 1) and jump (button 2), and a pause button during a run. Each
// is the game's button itself, handed to the game's input as a key is, so it
// does its part whatever keys the player gave the buttons, and a run played by
// touch replays the same. The buttons hide while a keyboard or a pad is used
// and come back with the next touch.
var vindrelTouch = {};

// The game's numbers for them (vindrel_touch_button).
vindrelTouch.buttons = {turn: 0, jump: 1, pause: 2};

vindrelTouch.send = function (down, name) {
  // The program answers once it runs, and no more once it has ended.
  try {
    if (Module.calledRun) Module._vindrel_touch_button(vindrelTouch.buttons[name], down ? 1 : 0);
  } catch (e) {}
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
    if (down++ === 0) vindrelTouch.send(true, name);
  });
  var up = function (event) {
    event.preventDefault();
    if (down === 0) return;
    down = 0;
    vindrelTouch.send(false, name);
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
  // Pause, during a run only: nothing else pauses. Asked ten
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
