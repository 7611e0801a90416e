// The phone's own motion as the G-sensor's tilt: gravity's direction, smoothed, compared with
// where the phone last rested; turned by more than 45 degrees it is one tilt, and the new
// direction is where it rests from then on. Tilts come at most every half second.
(function (page) {
  'use strict';
  const TILT_ANGLE_COS = Math.cos(Math.PI / 4);
  const TILT_QUIET_MS = 500;
  const GRAVITY_SMOOTHING = 0.25;  // the weight of each new reading; shakes average out

  class TiltRule {
    constructor() {
      this.gravity = null;
      this.rest = null;
      this.lastTilt = -Infinity;
    }

    // One reading of accelerationIncludingGravity at `timeMs`; true when it makes a tilt.
    feed(x, y, z, timeMs) {
      if (![x, y, z].every(Number.isFinite)) return false;
      const g = this.gravity;
      this.gravity = g ? g.map((old, i) => old + GRAVITY_SMOOTHING * ([x, y, z][i] - old)) : [x, y, z];
      const length = Math.hypot(...this.gravity);
      if (length === 0) return false;
      const direction = this.gravity.map((part) => part / length);
      if (!this.rest) {
        this.rest = direction;
        return false;
      }
      const cos = direction.reduce((sum, part, i) => sum + part * this.rest[i], 0);
      if (cos >= TILT_ANGLE_COS || timeMs - this.lastTilt < TILT_QUIET_MS) return false;
      this.rest = direction;
      this.lastTilt = timeMs;
      return true;
    }
  }

  // How long the page waits for a first reading before it says there is no motion sensor.
  const SENSOR_SILENT_MS = 2000;

  // Listens to the device's motion once the browser allows it; where it asks first (iOS), it
  // asks at the first tap (it asks only from a tap), and after a refusal `line` offers to ask
  // again. `line.say(text, askAgain)` shows one line of the page, `line.clear()` takes it away.
  function connectMotionTilt(canvas, send, line) {
    const rule = new TiltRule();
    let heard = false;
    const noSensor = () => line.say('No motion sensor here: press T to tilt.');
    const listen = () => {
      const silent = setTimeout(() => { if (!heard) noSensor(); }, SENSOR_SILENT_MS);
      window.addEventListener('devicemotion', (event) => {
        const g = event.accelerationIncludingGravity;
        // A browser without the sensor tells so with a reading of nothing.
        if (!g || ![g.x, g.y, g.z].every(Number.isFinite)) {
          if (!heard) noSensor();
          return;
        }
        if (!heard) {
          heard = true;
          clearTimeout(silent);
          line.clear();
        }
        if (rule.feed(g.x, g.y, g.z, event.timeStamp)) send('_trellin_tilt');
      });
    };
    if (typeof DeviceMotionEvent === 'undefined') {
      noSensor();
      return;
    }
    if (typeof DeviceMotionEvent.requestPermission !== 'function') {
      listen();
      return;
    }
    const ask = () => {
      DeviceMotionEvent.requestPermission().then((answer) => {
        if (answer === 'granted') {
          line.clear();
          listen();
        } else {
          line.say('Motion was refused: tilting does nothing.', ask);
        }
      }, () => line.say('The browser did not ask about motion.', ask));
    };
    canvas.addEventListener('pointerup', ask, {once: true});
  }

  page.connectMotionTilt = connectMotionTilt;
})(self.TrellinPage ??= {});
