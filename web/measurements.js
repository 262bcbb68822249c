// The measurements panel: the model's formula (charges as superscripts),
// each atom's hybrid, lone pairs, steric number and charge,
// its bonds with their lengths beside the typical length for the pair (or
// for the group the bond is named by: aromatic, amide...), its
// ionic bonds with the distance beside the sum of the ions' radii, its bond
// angles, the torsions about sigma bonds between heavy atoms and the
// closest pairs bonded neither way, from the JSON the module hands over
// after every change of the model. The numbers come unrounded; they are
// rounded here.
(function () {
  'use strict';

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function fixed(x, places) {
    return typeof x === 'number' && isFinite(x) ? x.toFixed(places) : '—';
  }

  // A table value such as 1.09 or 1.335 as it is written in tables: no
  // trailing zeros past the second decimal.
  function typical(x) {
    if (typeof x !== 'number' || !isFinite(x)) return '—';
    return x.toFixed(3).replace(/(\.\d\d)0$/, '$1');
  }

  // A model of thousands of atoms has tens of thousands of angles: the page
  // would rebuild them all after every command. The first rows are shown,
  // the count is whole, and orbitool info lists every one.
  const k_rows_shown = 200;

  function table(caption, head, rows) {
    if (!rows.length) return element('p', 'none', caption + ': none');
    const t = element('table');
    t.append(element('caption', null, caption + ' (' + rows.length + ')'));
    const tr = element('tr');
    for (const h of head) {
      const th = element('th', null, h);
      th.scope = 'col';
      tr.append(th);
    }
    const thead = element('thead');
    thead.append(tr);
    const tbody = element('tbody');
    for (const row of rows.slice(0, k_rows_shown)) {
      const r = element('tr');
      row.forEach(function (cell, i) { r.append(element(i === 0 ? 'th' : 'td', i === 0 ? null : 'number', cell)); });
      r.firstChild.scope = 'row';
      tbody.append(r);
    }
    t.append(thead, tbody);
    if (rows.length > k_rows_shown) {
      const more = element('tr');
      const cell = element('td', 'more', 'and ' + (rows.length - k_rows_shown) + ' more, listed by orbitool info');
      cell.colSpan = head.length;
      more.append(cell);
      const tfoot = element('tfoot');
      tfoot.append(more);
      t.append(tfoot);
    }
    const box = element('div', 'scroll');
    // A long table scrolls; the keyboard reaches it.
    box.tabIndex = 0;
    box.setAttribute('role', 'region');
    box.setAttribute('aria-label', caption);
    box.append(t);
    return box;
  }

  // The panel's content for one model, as elements.
  function measurementElements(m) {
    const elementOf = {};
    for (const a of m.atoms || []) elementOf[a.number] = a.element;
    const atom = function (n) { return (elementOf[n] || '?') + n; };
    const chain = function () { return Array.prototype.map.call(arguments, atom).join('–'); };
    const out = [];
    const name = (m.name || '').trim();
    const summary = element('p', 'formula');
    summary.append(element('strong', null, m.formula || 'no atoms'));
    if (name) summary.append(' · ' + name);
    out.push(summary);
    if (!(m.atoms || []).length) return out;
    // A model imported at a --scale below 1 measures short everywhere; the
    // file cannot say so, the lengths do.
    if (m.scale_warning) out.push(element('p', 'scaled', m.scale_warning));
    // Each atom's hybrid as the model records it (or its plain orbitals),
    // its lone pairs, the places taken around it and its formal charge.
    out.push(table('Hybrids and lone pairs', ['Atom', 'Hybrid', 'Lone pairs', 'Steric number', 'Charge'],
      m.atoms.map(function (a) {
        const charge = a.charge > 0 ? '+' + a.charge : String(a.charge || 0);
        const pairs = String(a.lone_pairs || 0) + (a.lone_electrons ? ' + ' + a.lone_electrons + ' single' : '');
        return [atom(a.number), a.hybrid || 'plain orbitals', pairs, String(a.steric_number || 0), charge];
      })));
    const ionic = m.ionic || [];
    // A salt has no covalent bond: "Bonds: none" above its ionic bond would
    // read as if the ions were not held together.
    if ((m.bonds || []).length || !ionic.length) {
      out.push(table('Bonds', ['Bond', 'Order', 'Length Å', 'Typical Å'], (m.bonds || []).map(function (b) {
        const named = b.kind ? ' (' + b.kind + ')' : '';
        return [chain(b.a, b.b), String(b.order), fixed(b.length, 3), typical(b.typical) + named];
      })));
    }
    if (ionic.length) {
      out.push(table('Ionic bonds', ['Ions', 'Distance Å', 'Typical Å'], ionic.map(function (p) {
        return [chain(p.a, p.b), fixed(p.distance, 3), typical(p.typical)];
      })));
    }
    out.push(table('Bond angles', ['Atoms', 'Degrees'], (m.angles || []).map(function (a) {
      return [chain(a.j, a.i, a.k), fixed(a.degrees, 1)];
    })));
    out.push(table('Torsions about σ bonds', ['Atoms', 'Degrees'], (m.torsions || []).map(function (t) {
      return [chain(t.a, t.b, t.c, t.d), fixed(t.degrees, 1)];
    })));
    out.push(table('Closest non-bonded pairs', ['Pair', 'Distance Å'], (m.contacts || []).map(function (c) {
      return [chain(c.a, c.b), fixed(c.distance, 3)];
    })));
    return out;
  }

  window.orbiMeasurements = { measurementElements: measurementElements };
})();
