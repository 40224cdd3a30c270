package com.quillmere.cragtrek;

/** A host base class without openURL. */
public class CragTrekActivity {}
