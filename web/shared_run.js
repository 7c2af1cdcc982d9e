// A run shared as a link: the record's replay in the page's fragment
// (#run=, base64url), a few hundred bytes. Opening such a link checks the run
// first, as `vindrel --verify` does, in a page of its own out of sight
// (shared_run_check.html), then watches it in the game (`--replay`: "REPLAY"
// on it, the local record left alone) and ends by saying whether it ended as
// recorded. A fragment that is no replay gets a line that says so and the
// game starts as ever. A score.rpl dropped onto the page plays the same way.
var vindrelShare = {};

vindrelShare.encode = function (bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
};

// null for anything that is not base64url.
vindrelShare.decode = function (code) {
  if (!/^[A-Za-z0-9_-]*$/.test(code) || code.length % 4 === 1) return null;
  var text;
  try {
    text = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
  } catch (e) {
    return null;
  }
  var bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
};

vindrelShare.linkTo = function (bytes) {
  return location.origin + location.pathname + '#run=' + vindrelShare.encode(bytes);
};

// The fragment's run, or null where the page has none; {damaged: true} where
// the fragment holds something that is not base64url.
vindrelShare.fromFragment = function () {
  var found = /^#run=(.*)$/.exec(location.hash);
  if (!found) return null;
  var bytes = vindrelShare.decode(found[1]);
  return bytes && bytes.length > 0 ? {bytes: bytes} : {damaged: true};
};

// Runs `vindrel --verify` on the bytes in a frame of its own; `done` gets the
// program's exit status and what it printed.
vindrelShare.check = function (bytes, done) {
  var frame = document.createElement('iframe');
  frame.hidden = true;
  frame.src = 'shared_run_check.html';
  window.addEventListener('message', function answer(event) {
    if (event.source !== frame.contentWindow || !event.data) return;
    if (event.data.ready) return frame.contentWindow.postMessage({run: bytes}, location.origin);
    if (event.data.exit === undefined) return;
    window.removeEventListener('message', answer);
    frame.remove();
    done(event.data.exit, event.data.output);
  });
  document.body.appendChild(frame);
};
