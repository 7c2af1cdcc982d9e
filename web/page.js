// Runs before the game's program starts: the folder the game keeps its
// files in, and what the page does for the program.
//
// The game reads and writes config.ini, score.dat and score.rpl in the folder
// it starts in, as on the desktop. Here that folder lives in the browser's
// storage (IndexedDB): its files are loaded before the program starts and
// written back after every save.
var vindrelPage = (typeof vindrelPage !== 'undefined') ? vindrelPage : {};
var Module = (typeof Module !== 'undefined') ? Module : {};

vindrelPage.saveFolder = '/save';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(vindrelPage.saveFolder);
  FS.mount(IDBFS, {}, vindrelPage.saveFolder);
  FS.chdir(vindrelPage.saveFolder);
  addRunDependency('vindrel-save-folder');
  FS.syncfs(true, function (error) {
    // Without the browser's storage (a private window may refuse it) the
    // game runs on and keeps its record for this visit only, as a desktop
    // game does whose folder takes no file.
    if (error) console.warn('vindrel: the saved files could not be loaded:', error);
    removeRunDependency('vindrel-save-folder');
  });
});

// After a save: the folder's files go back to the browser's storage. Saves
// that come while one is on its way are written by one more pass after it.
vindrelPage.syncing = false;
vindrelPage.syncAgain = false;
// Passes that stored every save made before them: what a test waits on.
vindrelPage.syncsDone = 0;
vindrelPage.syncSaved = function () {
  if (vindrelPage.syncing) {
    vindrelPage.syncAgain = true;
    return;
  }
  vindrelPage.syncing = true;
  FS.syncfs(false, function (error) {
    vindrelPage.syncing = false;
    if (error) console.warn('vindrel: the saved files could not be stored:', error);
    else if (!vindrelPage.syncAgain) vindrelPage.syncsDone += 1;
    if (vindrelPage.syncAgain) {
      vindrelPage.syncAgain = false;
      vindrelPage.syncSaved();
    }
  });
};

// A start-up failure: the box of the desktop game, as a notice in the page.
vindrelPage.showNotice = function (caption, text, explanation) {
  if (vindrelPage.onNotice) vindrelPage.onNotice(caption, text, explanation);
};

// A browser shows the page a pad first with the press of one of its buttons,
// and tells of it with that button down. SDL takes what a pad holds as it
// comes for where it rests, so it would see that button up until it went up
// and down again, and the press that brought the pad would be lost. SDL hears
// of the pad here as resting instead, with nothing held, and finds the press
// in the pad's next sample, as it finds any other. The window's listeners of
// this page come before the program's.
//
// SDL reads every pad here as one in the browser's standard layout, whose
// ninth and tenth buttons are Back and Start. A pad the browser has no layout
// for (its mapping is not 'standard') numbers its buttons its own way, so SDL
// hears of its first two only: as a joystick without a mapping on the
// desktop, it turns with its first button, jumps with its second, and has no
// Start or Back.
window.addEventListener('gamepadconnected', function (event) {
  if (event.vindrelAtRest) return;
  event.stopImmediatePropagation();
  var pad = event.gamepad;
  var atRest = new Event('gamepadconnected');
  atRest.vindrelAtRest = true;
  atRest.gamepad = {
    id: pad.id, index: pad.index, connected: pad.connected, mapping: pad.mapping,
    // 0: no sample yet, so SDL reads the pad's first one whatever its time.
    timestamp: 0,
    axes: Array.prototype.map.call(pad.axes, function () { return 0; }),
    buttons: Array.prototype.slice.call(pad.buttons, 0, pad.mapping === 'standard' ? undefined : 2)
      .map(function () { return {pressed: false, touched: false, value: 0}; }),
  };
  window.dispatchEvent(atRest);
}, true);
