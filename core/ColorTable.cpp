/*
 * Defines the constant array of colours and their German display names, which other code reads
 * through the extern declaration.
 */
#include "core/ColorTable.h"

// The array size is fixed by kColorTableSize, so a new colour needs the constant raised too:
// surplus rows do not compile, while missing ones would be zero-filled, giving black with a null
// name. RGB puts red in the lowest byte, so "Orange" is stored as 0x002068FF.
const ColorTableEntry g_ColorTable[kColorTableSize] = {
    {RGB(0, 0, 0), "Schwarz"},           {RGB(165, 42, 0), "Braun"},        {RGB(0, 64, 64), "Dunkel olivgrün"},
    {RGB(0, 85, 0), "Dunkelgrün"},       {RGB(0, 0, 94), "Dunkel Teal"},    {RGB(0, 0, 139), "Dunkelblau"},
    {RGB(75, 0, 130), "Indigo"},         {RGB(40, 40, 40), "Dunkelgrau"},   {RGB(139, 0, 0), "Dunkelrot"},
    {RGB(255, 104, 32), "Orange"},       {RGB(139, 139, 0), "Dunkelgelb"},  {RGB(0, 147, 0), "Grün"},
    {RGB(0, 128, 128), "Teal"},          {RGB(0, 0, 255), "Blau"},          {RGB(123, 123, 192), "Blau-Grau"},
    {RGB(102, 102, 102), "Grau - 40"},   {RGB(255, 0, 0), "Rot"},           {RGB(255, 173, 91), "Hellorange"},
    {RGB(50, 205, 50), "Limonengrün"},   {RGB(60, 179, 113), "Seegrün"},    {RGB(127, 255, 212), "Aqua"},
    {RGB(125, 158, 192), "Hellblau"},    {RGB(128, 0, 128), "Violett"},     {RGB(127, 127, 127), "Grau - 50"},
    {RGB(255, 192, 203), "Pink"},        {RGB(255, 215, 0), "Gold"},        {RGB(255, 255, 0), "Gelb"},
    {RGB(0, 255, 0), "Leuchtend grün"},  {RGB(64, 224, 208), "Türkis"},     {RGB(192, 255, 255), "Himmelblau"},
    {RGB(72, 0, 72), "Pflaume"},         {RGB(192, 192, 192), "Hellgrau"},  {RGB(255, 228, 225), "Rosa"},
    {RGB(210, 180, 140), "Hellbraun"},   {RGB(255, 255, 224), "Hellgelb"},  {RGB(152, 251, 152), "Blassgrün"},
    {RGB(175, 238, 238), "Blasstürkis"}, {RGB(104, 131, 139), "Blassblau"}, {RGB(230, 230, 250), "Lavendel"},
    {RGB(255, 255, 255), "Weiß"},
};
