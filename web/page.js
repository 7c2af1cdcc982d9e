// Runs before the game's program starts: the folder the game keeps its
// files in, and what the page does for the program.
//
// The game reads and writes config.ini, score.dat and score.rpl in the folder
// it starts in, as on the desktop. Here that folder lives in the browser's
// storage (IndexedDB): its files are loaded before the program starts and
// written back after every save.
var vindrelPage = (typeof vindrelPage !== 'undefined') ? vindrelPage : {};
var Module = (typeof Module !== 'undefined') ? Module : {};

// IndexedDB names the database after the folder it holds. An earlier page
// kept the folder in '/save', a name that any other page of the same site
// built the same way would share; its files are copied over once, into a
// folder that holds none yet, and the old database is left as it was.
vindrelPage.saveFolder = '/vindrel';
vindrelPage.formerSaveFolder = '/save';

// Calls `then` with whether the browser's storage holds a database named
// `name`. A browser that cannot list its databases is taken to have it:
// opening one that is not there costs an empty database, not a record.
vindrelPage.hasDatabase = function (name, then) {
  if (!window.indexedDB || !indexedDB.databases) return then(true);
  indexedDB.databases().then(function (list) {
    then(list.some(function (database) { return database.name === name; }));
  }, function () { then(true); });
};

vindrelPage.savedFiles = function (folder) {
  return FS.readdir(folder).filter(function (name) {
    return FS.isFile(FS.stat(folder + '/' + name).mode);
  });
};

// The former folder's files, into the game's folder and its storage.
vindrelPage.moveFormerFiles = function (done) {
  var former = vindrelPage.formerSaveFolder;
  FS.mkdir(former);
  FS.mount(IDBFS, {}, former);
  FS.syncfs(true, function (error) {
    var names = error ? [] : vindrelPage.savedFiles(former);
    names.forEach(function (name) {
      FS.writeFile(vindrelPage.saveFolder + '/' + name, FS.readFile(former + '/' + name));
    });
    FS.unmount(former);
    if (error || names.length === 0) return done();
    FS.syncfs(false, function (error) {
      if (error) console.warn('vindrel: the saved files could not be moved:', error);
      done();
    });
  });
};

// The language of the game's texts, where the player has no config.ini yet:
// Japanese for a browser whose first language is Japanese, English for any
// other, as the desktop's launcher follows the locale. Written as the game
// writes its files: whole under another name first, then renamed.
vindrelPage.browserLanguage = function () {
  var first = (navigator.languages && navigator.languages[0]) || navigator.language || '';
  return /^ja(-|$)/i.test(first) ? 0 : 1;
};
vindrelPage.writeFirstConfig = function () {
  var folder = vindrelPage.saveFolder;
  if (FS.analyzePath(folder + '/config.ini').exists) return;
  FS.writeFile(folder + '/config.ini.tmp',
               '[CONFIG]\nLanguage=' + vindrelPage.browserLanguage() + '\n');
  FS.rename(folder + '/config.ini.tmp', folder + '/config.ini');
  vindrelPage.syncSaved();
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The page that checks a shared run keeps no files.
  if (vindrelPage.noSaveFolder) return;
  FS.mkdir(vindrelPage.saveFolder);
  FS.mount(IDBFS, {}, vindrelPage.saveFolder);
  FS.chdir(vindrelPage.saveFolder);
  addRunDependency('vindrel-save-folder');
  var loaded = function () {
    vindrelPage.folderLoaded = true;
    vindrelPage.writeFirstConfig();
    if (vindrelPage.onFolderLoaded) vindrelPage.onFolderLoaded();
    removeRunDependency('vindrel-save-folder');
  };
  FS.syncfs(true, function (error) {
    // Without the browser's storage (a private window may refuse it) the
    // game runs on and keeps its record for this visit only, as a desktop
    // game does whose folder takes no file.
    if (error) {
      console.warn('vindrel: the saved files could not be loaded:', error);
      return loaded();
    }
    if (vindrelPage.savedFiles(vindrelPage.saveFolder).length > 0) return loaded();
    vindrelPage.hasDatabase(vindrelPage.formerSaveFolder, function (found) {
      if (found) vindrelPage.moveFormerFiles(loaded);
      else loaded();
    });
  });
});

// The files the first frame does without come once the game shows it: the
// title's picture first (the title needs it, the logo runs for seconds
// before it), then the music, the largest file (the logo and the title are
// silent). Each goes into the game's file system whole, under another name
// until it is all there, where the game opens it as it would on the desktop.
// Without one the game plays on as a desktop game does without that file:
// the title on black, a run silent.
vindrelPage.fetchFile = function (path, then) {
  if (!path) return then(false);
  fetch(path).then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function (bytes) {
    var file = '/' + path;
    FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    FS.writeFile(file + '.part', new Uint8Array(bytes));
    FS.rename(file + '.part', file);
    then(true);
  }).catch(function (error) {
    console.warn('vindrel: ' + path + ' could not be fetched:', error);
    then(false);
  });
};

// The game holds the logo at its end until this is true
// (app/platform/page.h): the title never shows without its picture
// because the picture came late.
vindrelPage.titleImageSettled = false;
vindrelPage.fetchLateFiles = function () {
  var build = (typeof vindrelBuild !== 'undefined') ? vindrelBuild : {};
  vindrelPage.fetchFile(build.titleImage, function () {
    vindrelPage.titleImageSettled = true;
    vindrelPage.fetchFile(build.music, function (fetched) {
      vindrelPage.musicFetched = fetched;
      if (vindrelPage.onMusicFetched) vindrelPage.onMusicFetched();
    });
  });
};

// After a save: the folder's files go back to the browser's storage, and
// the page's other tabs hear of it. Saves that come while one is on its way
// are written by one more pass after it; a word from another tab that comes
// meanwhile is read after that, so no pass of one kind overtakes the other.
vindrelPage.syncing = false;
vindrelPage.syncAgain = false;
vindrelPage.loadAgain = false;
// Passes that stored every save made before them: what a test waits on.
vindrelPage.syncsDone = 0;
vindrelPage.savedHere = typeof BroadcastChannel !== 'undefined'
    ? new BroadcastChannel('vindrel-saved' + vindrelPage.saveFolder) : null;
vindrelPage.syncNext = function () {
  if (vindrelPage.syncAgain) {
    vindrelPage.syncAgain = false;
    vindrelPage.syncSaved();
  } else if (vindrelPage.loadAgain) {
    vindrelPage.loadAgain = false;
    vindrelPage.loadSavedElsewhere();
  }
};
vindrelPage.syncSaved = function () {
  if (vindrelPage.syncing) {
    vindrelPage.syncAgain = true;
    return;
  }
  vindrelPage.syncing = true;
  FS.syncfs(false, function (error) {
    vindrelPage.syncing = false;
    if (error) {
      console.warn('vindrel: the saved files could not be stored:', error);
    } else {
      if (vindrelPage.savedHere) vindrelPage.savedHere.postMessage('saved');
      if (!vindrelPage.syncAgain) vindrelPage.syncsDone += 1;
    }
    vindrelPage.syncNext();
  });
};

// Another tab saved: its files come into this tab's folder, and the game
// hears of it once (base/platform/storage.h), where the title takes a better
// record with its replay, and so does a save of this tab's before it writes.
vindrelPage.savedElsewhere = false;
// Loads of another tab's files: what a test waits on.
vindrelPage.loadsDone = 0;
vindrelPage.loadSavedElsewhere = function () {
  // Before this tab's first load its files are still to be read, the other
  // tab's among them.
  if (!vindrelPage.folderLoaded) return;
  if (vindrelPage.syncing) {
    vindrelPage.loadAgain = true;
    return;
  }
  vindrelPage.syncing = true;
  FS.syncfs(true, function (error) {
    vindrelPage.syncing = false;
    if (error) console.warn('vindrel: the files another tab saved could not be loaded:', error);
    else {
      vindrelPage.savedElsewhere = true;
      vindrelPage.loadsDone += 1;
    }
    vindrelPage.syncNext();
  });
};
if (vindrelPage.savedHere) vindrelPage.savedHere.onmessage = vindrelPage.loadSavedElsewhere;
vindrelPage.takeSavedElsewhere = function () {
  var taken = vindrelPage.savedElsewhere;
  vindrelPage.savedElsewhere = false;
  return taken ? 1 : 0;
};

// A browser short of room may clear a site's storage, and the record with
// it, unless the page asks it to keep it. The answer changes nothing here.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persist().then(function (kept) {
    vindrelPage.storageKept = kept;
  }, function () {});
}

// The renderer that the browser's WebGL draws with, which decides the game's
// own (graphics/platform/page_webgl_web.cpp): asked of a WebGL context on a
// canvas of its own, lost again at once, since a canvas holds one kind of
// context for its life and the game's canvas must stay free for the software
// renderer's 2D one until the choice is made. Asked once.
vindrelPage.webGlRenderer = function () {
  if (vindrelPage.webGlName !== undefined) return vindrelPage.webGlName;
  var name = '';
  try {
    var gl = document.createElement('canvas').getContext('webgl');
    var info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || '');
    var lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  } catch (e) {
    name = '';
  }
  vindrelPage.webGlName = name;
  return name;
};

// The game's start-up makes a WebGL context to ask the question above and
// opens its audio device, whose audio context a browser takes tens of
// milliseconds to make; both would wait for the program to come. Done here,
// while the program still streams in (after this script has asked for its
// compiling), SDL takes the audio context as it finds it (it makes none where
// Module.SDL2 holds one), resumed by the first key, click or touch as SDL's
// own would be. The page that checks a shared run has no window and plays no
// sound.
if (!vindrelPage.checksOnly) {
  setTimeout(function () {
    vindrelPage.webGlRenderer();
    if (typeof AudioContext === 'undefined' || (Module.SDL2 && Module.SDL2.audioContext)) return;
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = new AudioContext();
    autoResumeAudioContext(Module.SDL2.audioContext);
  }, 0);
}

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
