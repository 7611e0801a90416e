// What a person does on the page, handed to the program as the phone's input: the primary
// pointer as the finger, keys as virtual keys, the page's focus as the window's activation, the
// mouse wheel and middle button as the navigation wheel, and T as a tilt of the phone (F5, the
// desktop window's tilt key, is the browser's reload). Tab stays the browser's, to move the focus.
(function (page) {
  'use strict';
  const POINTER_DOWN = 0;
  const POINTER_MOVE = 1;
  const POINTER_UP = 2;

  // Virtual-key codes of the keys that are not a letter or a digit, by KeyboardEvent.code.
  const NAMED_KEYS = {
    Enter: 0x0d, NumpadEnter: 0x0d, Escape: 0x1b, Space: 0x20, Backspace: 0x08,
    ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
  };
  const TILT_KEY = 'KeyT';

  // The virtual key of a keyboard event, or undefined for a key the phone has not. A letter or
  // digit is the one printed on the key (its upper case), else the one at its place.
  function virtualKeyOf(event) {
    if (/^[a-z0-9]$/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    const place = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code);
    if (place) return (place[1] || place[2]).charCodeAt(0);
    return NAMED_KEYS[event.code];
  }

  // Letters and digits pressed with Ctrl or Meta still reach the game, but stay the browser's
  // shortcuts too (reload, new tab).
  function browserKeepsKey(event, virtualKey) {
    const letterOrDigit = (virtualKey >= 0x30 && virtualKey <= 0x39) || (virtualKey >= 0x41 && virtualKey <= 0x5a);
    return letterOrDigit && (event.ctrlKey || event.metaKey);
  }

  // Wheel notches from WheelEvent deltas: one notch is 100 pixels or 3 lines (a page, one notch);
  // scrolling away from the person (deltaY < 0) turns the wheel clockwise, counted positive.
  class WheelNotches {
    constructor() { this.turned = 0; }
    add(deltaY, deltaMode) {
      const perNotch = [100, 3, 1][deltaMode] ?? 100;
      this.turned += -deltaY / perNotch;
      const whole = Math.trunc(this.turned);
      this.turned -= whole;
      return whole;
    }
  }

  // `send(name, ...args)` calls the program's export `name`, while it runs.
  function connectInput(canvas, send) {
    let pointerId = null;
    let last = null;

    const screenPoint = (event) => {
      const box = canvas.getBoundingClientRect();
      const zoom = box.width / canvas.width;
      return {x: Math.floor((event.clientX - box.left) / zoom), y: Math.floor((event.clientY - box.top) / zoom)};
    };
    const pointer = (kind, point) => {
      // Between the points of one screen pixel a zoomed pointer does not move the finger.
      if (kind === POINTER_MOVE && last && point.x === last.x && point.y === last.y) return;
      last = point;
      send('_trellin_pointer', kind, point.x, point.y);
    };

    canvas.addEventListener('pointerdown', (event) => {
      if (event.button === 1) {
        event.preventDefault();
        send('_trellin_wheel_press');
        return;
      }
      if (!event.isPrimary || event.button !== 0 || pointerId !== null) return;
      event.preventDefault();
      pointerId = event.pointerId;
      canvas.setPointerCapture(event.pointerId);
      pointer(POINTER_DOWN, screenPoint(event));
    });
    canvas.addEventListener('pointermove', (event) => {
      // The middle button pressed while the finger is down comes as a move of that pointer.
      if (event.button === 1 && (event.buttons & 4)) send('_trellin_wheel_press');
      if (event.pointerId === pointerId) pointer(POINTER_MOVE, screenPoint(event));
    });
    // A release over the screen counts even when the press began elsewhere, as a lifted finger.
    canvas.addEventListener('pointerup', (event) => {
      if (!event.isPrimary || event.button !== 0) return;
      if (pointerId !== null && event.pointerId !== pointerId) return;
      pointerId = null;
      pointer(POINTER_UP, screenPoint(event));
    });
    canvas.addEventListener('pointercancel', (event) => {
      if (event.pointerId !== pointerId) return;
      pointerId = null;
      if (last) pointer(POINTER_UP, last);
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    const notches = new WheelNotches();
    canvas.addEventListener('wheel', (event) => {
      event.preventDefault();
      const steps = notches.add(event.deltaY, event.deltaMode);
      if (steps !== 0) send('_trellin_wheel', steps);
    }, {passive: false});

    const key = (down) => (event) => {
      // The page's links and buttons keep their keys.
      if (event.target instanceof HTMLAnchorElement || event.target instanceof HTMLButtonElement) return;
      if (event.code === TILT_KEY && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        if (down && !event.repeat) send('_trellin_tilt');
        return;
      }
      const virtualKey = virtualKeyOf(event);
      if (virtualKey === undefined) return;
      if (!browserKeepsKey(event, virtualKey)) event.preventDefault();
      send('_trellin_key', down ? 1 : 0, virtualKey);
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));

    // The window is active while the page is seen and has the focus; only changes are told.
    let active = null;
    const activation = () => {
      const now = document.visibilityState === 'visible' && document.hasFocus();
      if (now === active) return;
      const first = active === null;
      active = now;
      if (!first) send('_trellin_focus', now ? 1 : 0);
    };
    window.addEventListener('focus', activation);
    window.addEventListener('blur', activation);
    document.addEventListener('visibilitychange', activation);
    activation();
  }

  page.connectInput = connectInput;
})(self.TrellinPage ??= {});
