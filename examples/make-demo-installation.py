#!/usr/bin/env python3
"""Writes the demo installation's device include files (examples/installation/includes/KDI).

The files are our own invention: plausible figures for PIC devices of the 10, 12, 16
and 18 series, a short header, the information block and a body of register
definitions, so that each file has a realistic size. A handful show the reading
rules (see RULE_FILES). Run it again after changing the tables; the output is the
same on every run.
"""
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "installation", "includes", "KDI")

# name: MAXRAM, MAXCODE, PORTS, ADC, ADRES, EEPROM, UART, USB, MSSP, HPWM
DEVICES = {
    "P10F200": (16, 256, 1, 0, 0, 0, 0, 0, 0, 0),
    "P10F202": (24, 512, 1, 0, 0, 0, 0, 0, 0, 0),
    "P10F206": (24, 512, 1, 0, 0, 0, 0, 0, 0, 0),
    "P10F220": (16, 256, 1, 2, 8, 0, 0, 0, 0, 0),
    "P10F222": (23, 512, 1, 2, 8, 0, 0, 0, 0, 0),
    "P10F322": (64, 512, 1, 3, 8, 0, 0, 0, 0, 2),
    "P12F508": (25, 512, 1, 0, 0, 0, 0, 0, 0, 0),
    "P12F509": (41, 1024, 1, 0, 0, 0, 0, 0, 0, 0),
    "P12F615": (64, 1024, 1, 4, 10, 0, 0, 0, 0, 1),
    "P12F629": (64, 1024, 1, 0, 0, 128, 0, 0, 0, 0),
    "P12F675": (64, 1024, 1, 4, 10, 128, 0, 0, 0, 0),
    "P12F683": (128, 2048, 1, 4, 10, 256, 0, 0, 0, 1),
    "P12F1822": (128, 2048, 1, 4, 10, 256, 1, 0, 1, 1),
    "P12F1840": (256, 4096, 1, 4, 10, 256, 1, 0, 1, 1),
    "P16F54": (25, 512, 2, 0, 0, 0, 0, 0, 0, 0),
    "P16F57": (72, 2048, 3, 0, 0, 0, 0, 0, 0, 0),
    "P16F84A": (68, 1024, 2, 0, 0, 64, 0, 0, 0, 0),
    "P16F627A": (224, 1024, 2, 0, 0, 128, 1, 0, 0, 1),
    "P16F628A": (224, 2048, 2, 0, 0, 128, 1, 0, 0, 1),
    "P16F648A": (256, 4096, 2, 0, 0, 256, 1, 0, 0, 1),
    "P16F676": (64, 1024, 2, 8, 10, 128, 0, 0, 0, 0),
    "P16F684": (128, 2048, 2, 8, 10, 256, 0, 0, 0, 1),
    "P16F688": (256, 4096, 2, 8, 10, 256, 1, 0, 0, 0),
    "P16F690": (256, 4096, 3, 12, 10, 256, 1, 0, 1, 1),
    "P16F73": (192, 4096, 3, 5, 8, 0, 1, 0, 1, 2),
    "P16F77": (368, 8192, 5, 8, 8, 0, 1, 0, 1, 2),
    "P16F818": (128, 1024, 2, 5, 10, 128, 0, 0, 1, 1),
    "P16F819": (256, 2048, 2, 5, 10, 256, 0, 0, 1, 1),
    "P16F88": (368, 4096, 2, 7, 10, 256, 1, 0, 1, 1),
    "P16F873A": (192, 4096, 3, 5, 10, 128, 1, 0, 1, 2),
    "P16F876A": (368, 8192, 3, 5, 10, 256, 1, 0, 1, 2),
    "P16F877A": (368, 8192, 5, 8, 10, 256, 1, 0, 1, 2),
    "P16F886": (368, 8192, 4, 11, 10, 256, 1, 0, 1, 2),
    "P16F887": (368, 8192, 5, 14, 10, 256, 1, 0, 1, 2),
    "P16F917": (352, 8192, 5, 8, 10, 256, 1, 0, 1, 2),
    "P16F1827": (384, 4096, 2, 12, 10, 256, 1, 0, 2, 4),
    "P16F1847": (1024, 8192, 2, 12, 10, 256, 1, 0, 2, 4),
    "P16F1938": (1024, 16384, 5, 11, 10, 256, 1, 0, 1, 5),
    "P16F1939": (1024, 16384, 5, 14, 10, 256, 1, 0, 1, 5),
    "P18F1220": (256, 2048, 2, 7, 10, 256, 1, 0, 0, 1),
    "P18F1320": (256, 4096, 2, 7, 10, 256, 1, 0, 0, 1),
    "P18F242": (768, 8192, 3, 5, 10, 256, 1, 0, 1, 2),
    "P18F252": (1536, 16384, 3, 5, 10, 256, 1, 0, 1, 2),
    "P18F2420": (768, 8192, 3, 10, 10, 256, 1, 0, 1, 2),
    "P18F2455": (2048, 12288, 3, 10, 10, 256, 1, 1, 1, 2),
    "P18F2520": (1536, 16384, 3, 10, 10, 256, 1, 0, 1, 2),
    "P18F2550": (2048, 16384, 3, 10, 10, 256, 1, 1, 1, 2),
    "P18F2620": (3968, 32768, 3, 10, 10, 1024, 1, 0, 1, 2),
    "P18F442": (768, 8192, 5, 8, 10, 256, 1, 0, 1, 2),
    "P18F452": (1536, 16384, 5, 8, 10, 256, 1, 0, 1, 2),
    "P18F4420": (768, 8192, 5, 13, 10, 256, 1, 0, 1, 2),
    "P18F4455": (2048, 12288, 5, 13, 10, 256, 1, 1, 1, 2),
    "P18F4520": (1536, 16384, 5, 13, 10, 256, 1, 0, 1, 2),
    "P18F4550": (2048, 16384, 5, 13, 10, 256, 1, 1, 1, 2),
    "P18F4620": (3968, 32768, 5, 13, 10, 1024, 1, 0, 1, 2),
    "P18F6722": (3936, 65536, 7, 12, 10, 1024, 2, 0, 2, 5),
    "P18F8722": (3936, 65536, 9, 16, 10, 1024, 2, 0, 2, 5),
    "P18F14K50": (768, 8192, 3, 11, 10, 256, 1, 1, 1, 1),
    "P18F25K22": (1536, 16384, 3, 17, 10, 256, 2, 0, 2, 5),
    "P18F45K22": (1536, 16384, 5, 28, 10, 256, 2, 0, 2, 5),
    "P18F46K22": (3896, 32768, 5, 28, 10, 1024, 2, 0, 2, 5),
}

KEYS = ["MAXRAM", "MAXCODE", "PORTS", "ADC", "ADRES", "EEPROM", "UART", "USB", "MSSP", "HPWM"]
COMMENTS = ["bytes of data RAM", "words of program memory", "I/O ports", "A/D channels",
            "A/D resolution in bits", "bytes of data EEPROM", "UARTs", "USB modules",
            "MSSP modules", "PWM outputs"]

# Files that show the reading rules: name -> (what it shows, how the block is written).
RULE_FILES = {
    "P16F505": "keys out of order: PORTS above MAXCODE, so it is never listed",
    "P12F510": "the HPWM key is missing, so it is never listed",
    "P16F72": "the ADC value is not a number: an ADC minimum above 0 stops the search here",
    "P18F2480": "markers in lower case: still markers, the device is listed",
    "P18F2580": "a byte-order mark spoils [INFOSTART]: the block starts at the top, still listed",
    "P18F4685": "hexadecimal values and comments after the values",
    "P16F716": "the [INFOEND] marker is missing: no block, so it is never listed",
}
RULE_FIGURES = {
    "P16F505": (72, 1024, 3, 0, 0, 0, 0, 0, 0, 0),
    "P12F510": (38, 1024, 1, 3, 8, 0, 0, 0, 0, 0),
    "P16F72": (128, 2048, 3, 5, 8, 0, 1, 0, 1, 1),
    "P18F2480": (768, 8192, 3, 8, 10, 256, 1, 0, 1, 1),
    "P18F2580": (1536, 16384, 3, 8, 10, 256, 1, 0, 1, 1),
    "P18F4685": (3328, 49152, 5, 11, 10, 1024, 1, 0, 1, 2),
    "P16F716": (128, 2048, 2, 4, 8, 0, 0, 0, 0, 1),
}


def block_lines(name, figures):
    lines = [f"{key}={value}" for key, value in zip(KEYS, figures)]
    if name == "P16F505":
        lines[1], lines[2] = lines[2], lines[1]
    elif name == "P12F510":
        lines.pop()
    elif name == "P16F72":
        lines[3] = "ADC=5 ch"
    elif name == "P18F4685":
        lines = [f"{key}=${value:X} ; {comment}" for key, value, comment in
                 zip(KEYS, figures, COMMENTS)]
    else:
        lines = [f"{key}={value};{comment}" for key, value, comment in
                 zip(KEYS, figures, COMMENTS)]
    # Other keys stand between the features, as in real files.
    lines.insert(2, f"FAMILY={name[1:3]}")
    lines.insert(6, "VDDMAX=5.5")
    return lines


def body_lines(name, figures, rng):
    ram = figures[0]
    lines = [";", "; Special function registers", ";"]
    sfrs = ["INDF", "TMR0", "PCL", "STATUS", "FSR", "PORTA", "PORTB", "PORTC", "PORTD",
            "PORTE", "PCLATH", "INTCON", "PIR1", "PIR2", "TMR1L", "TMR1H", "T1CON", "TMR2",
            "T2CON", "SSPBUF", "SSPCON", "CCPR1L", "CCPR1H", "CCP1CON", "RCSTA", "TXREG",
            "RCREG", "ADRESH", "ADCON0", "OPTION_REG", "TRISA", "TRISB", "TRISC", "PIE1",
            "PCON", "SSPSTAT", "TXSTA", "SPBRG", "ADRESL", "ADCON1", "EEDATA", "EEADR"]
    base = 0xF80 if name.startswith("P18") else 0x000
    count = rng.randint(110, 350)
    for i in range(count):
        sfr = sfrs[i % len(sfrs)]
        bank = i // len(sfrs)
        reg = f"{sfr}{bank}" if bank else sfr
        address = base + i
        lines.append(f"SFR {reg:<14} = 0x{address:04X}   ; {sfr.lower()} register, bank {bank}")
        if i % 3 == 0:
            for bit in range(rng.randint(2, 8)):
                lines.append(f"SBIT {reg}_{bit:<10} = {reg}.{bit}")
    lines.append(";")
    lines.append(f"; General purpose RAM: {ram} bytes")
    lines.append(f"RAMSIZE {ram}")
    return lines


def device_text(name, figures, rng):
    lines = [f"; {name[1:]} device include file for the Orbis compiler (demo)",
             "; Written for the Orbis PIC Search Tool's demo installation.",
             f"; Device: PIC{name[1:]}"]
    start, end = "[INFOSTART]", "[INFOEND]"
    if name == "P18F2480":
        start, end = "[infostart]", "[infoend]"
    lines.append(start)
    lines += block_lines(name, figures)
    if name != "P16F716":
        lines.append(end)
    lines += body_lines(name, figures, rng)
    breaks = ["\r\n"] * 6 + ["\n"] * 3 + ["\r"]
    line_break = rng.choice(breaks)
    if rng.random() < 0.15:  # a few files mix their line breaks
        text = "".join(line + rng.choice(["\r\n", "\n", "\r"]) for line in lines)
    else:
        text = line_break.join(lines) + line_break
    data = text.encode("cp1252")
    if name == "P18F2580":
        # The mark makes the first line "\xef\xbb\xbf[INFOSTART]": no marker.
        data = b"\xef\xbb\xbf" + data[data.index(b"[INFOSTART]"):]
    return data


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        os.remove(os.path.join(OUT, old))
    rng = random.Random(20261216)
    everything = dict(DEVICES)
    everything.update(RULE_FIGURES)
    for name in sorted(everything):
        with open(os.path.join(OUT, name + ".KDI"), "wb") as out:
            out.write(device_text(name, everything[name], rng))
    with open(os.path.join(OUT, "..", "..", "RULES.txt"), "w") as notes:
        notes.write("Device files of the demo installation that show the reading rules:\n")
        for name, what in sorted(RULE_FILES.items()):
            notes.write(f"  {name}.KDI: {what}\n")


if __name__ == "__main__":
    main()
