"""Pictures of the screen and of picture files, as plain RGB pixels, for comparing what a user sees."""

import subprocess

# /usr/local/bin/convert on these machines is not ImageMagick.
CONVERT = "/usr/bin/convert"
IMPORT = "/usr/bin/import"


def _read_ppm(data):
    """Parses a binary PPM (P6, 8 bits a channel) as ImageMagick writes it."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pos += 1  # the one blank after the header
    return Image(width, height, data[pos:pos + width * height * 3])


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    @staticmethod
    def grab(display):
        """The whole screen of the X server."""
        command = [IMPORT, "-display", display, "-window", "root", "-depth", "8", "ppm:-"]
        out = subprocess.run(command, check=True, capture_output=True).stdout
        return _read_ppm(out)

    @staticmethod
    def load(path):
        """A picture file (JPEG, PNG), decoded by ImageMagick."""
        out = subprocess.run([CONVERT, path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        return _read_ppm(out)

    def save(self, path):
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run([CONVERT, "ppm:-", path], input=header + self.rgb, check=True, capture_output=True)

    def crop(self, x, y, width, height):
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        rows = [self.rgb[(row * self.width + x0) * 3:(row * self.width + x1) * 3] for row in range(y0, y1)]
        return Image(max(x1 - x0, 0), max(y1 - y0, 0), b"".join(rows))

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.rgb[at:at + 3])

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def __repr__(self):
        return "<Image %dx%d>" % (self.width, self.height)

    def count(self, matches):
        """How many pixels satisfy matches((r, g, b))."""
        rgb = self.rgb
        return sum(1 for at in range(0, len(rgb), 3) if matches((rgb[at], rgb[at + 1], rgb[at + 2])))

    def mean_difference(self, other, uncovered=None):
        """Mean absolute difference per channel (0..255) over the pixels where uncovered(x, y) holds."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes differ: %r and %r" % (self, other))
        total = count = 0
        for y in range(self.height):
            for x in range(self.width):
                if uncovered and not uncovered(x, y):
                    continue
                at = (y * self.width + x) * 3
                total += sum(abs(a - b) for a, b in zip(self.rgb[at:at + 3], other.rgb[at:at + 3]))
                count += 3
        if not count:
            raise ValueError("no pixel to compare")
        return total / count

    def row_bands(self, lit):
        """Runs of consecutive rows that hold at least one pixel for which lit((r, g, b)) holds, as
        (first row, last row + 1)."""
        bands, start = [], None
        for y in range(self.height):
            row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            on = any(lit((row[at], row[at + 1], row[at + 2])) for at in range(0, len(row), 3))
            if on and start is None:
                start = y
            elif not on and start is not None:
                bands.append((start, y))
                start = None
        if start is not None:
            bands.append((start, self.height))
        return bands
