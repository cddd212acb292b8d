# SPDX-License-Identifier: GPL-2.0-or-later
"""Selenium's WebDriver over Firefox's own remote protocol, Marionette.

Marionette takes the same commands as a W3C WebDriver server, as JSON
messages framed `LENGTH:JSON` on a TCP socket: [0, id, name, parameters]
asked, [1, id, error, result] answered. `MarionetteConnection` stands in for
Selenium's HTTP connection, so that `webdriver.Remote` drives Firefox with
no geckodriver between."""

import json
import socket

from selenium.webdriver.remote.command import Command

# Selenium's command: Marionette's.
COMMANDS = {
    Command.GET: 'WebDriver:Navigate',
    Command.GET_CURRENT_URL: 'WebDriver:GetCurrentURL',
    Command.GET_TITLE: 'WebDriver:GetTitle',
    Command.REFRESH: 'WebDriver:Refresh',
    Command.W3C_EXECUTE_SCRIPT: 'WebDriver:ExecuteScript',
    Command.W3C_EXECUTE_SCRIPT_ASYNC: 'WebDriver:ExecuteAsyncScript',
    Command.FIND_ELEMENT: 'WebDriver:FindElement',
    Command.FIND_ELEMENTS: 'WebDriver:FindElements',
    Command.FIND_CHILD_ELEMENT: 'WebDriver:FindElement',
    Command.FIND_CHILD_ELEMENTS: 'WebDriver:FindElements',
    Command.CLICK_ELEMENT: 'WebDriver:ElementClick',
    Command.CLEAR_ELEMENT: 'WebDriver:ElementClear',
    Command.SEND_KEYS_TO_ELEMENT: 'WebDriver:ElementSendKeys',
    Command.GET_ELEMENT_TEXT: 'WebDriver:GetElementText',
    Command.GET_ELEMENT_TAG_NAME: 'WebDriver:GetElementTagName',
    Command.GET_ELEMENT_ATTRIBUTE: 'WebDriver:GetElementAttribute',
    Command.GET_ELEMENT_PROPERTY: 'WebDriver:GetElementProperty',
    Command.GET_ELEMENT_RECT: 'WebDriver:GetElementRect',
    Command.IS_ELEMENT_ENABLED: 'WebDriver:IsElementEnabled',
    Command.IS_ELEMENT_SELECTED: 'WebDriver:IsElementSelected',
    Command.W3C_GET_ACTIVE_ELEMENT: 'WebDriver:GetActiveElement',
    Command.W3C_GET_CURRENT_WINDOW_HANDLE: 'WebDriver:GetWindowHandle',
    Command.W3C_GET_WINDOW_HANDLES: 'WebDriver:GetWindowHandles',
    Command.NEW_WINDOW: 'WebDriver:NewWindow',
    Command.SWITCH_TO_WINDOW: 'WebDriver:SwitchToWindow',
    Command.CLOSE: 'WebDriver:CloseWindow',
    Command.GET_WINDOW_RECT: 'WebDriver:GetWindowRect',
    Command.SET_WINDOW_RECT: 'WebDriver:SetWindowRect',
    Command.SET_TIMEOUTS: 'WebDriver:SetTimeouts',
    Command.GET_TIMEOUTS: 'WebDriver:GetTimeouts',
    Command.W3C_ACTIONS: 'WebDriver:PerformActions',
    Command.W3C_CLEAR_ACTIONS: 'WebDriver:ReleaseActions',
    Command.SCREENSHOT: 'WebDriver:TakeScreenshot',
    Command.GET_PAGE_SOURCE: 'WebDriver:GetPageSource',
    Command.NEW_SESSION: 'WebDriver:NewSession',
    Command.QUIT: 'WebDriver:DeleteSession',
}


class MarionetteConnection:
    """One Marionette connection to a Firefox listening on `port`."""

    def __init__(self, port, timeout=120):
        self.sock = socket.create_connection(('127.0.0.1', port), timeout=timeout)
        self.buffer = b''
        self.last_id = 0
        self._read()  # the greeting: the protocol's level

    def _read(self):
        while b':' not in self.buffer:
            self._fill()
        length, _, self.buffer = self.buffer.partition(b':')
        while len(self.buffer) < int(length):
            self._fill()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _fill(self):
        data = self.sock.recv(1 << 16)
        if not data:
            raise ConnectionError('Firefox closed its Marionette connection')
        self.buffer += data

    def send(self, name, parameters=None):
        """Marionette's answer to command `name`: (error, result)."""
        self.last_id += 1
        body = json.dumps([0, self.last_id, name, parameters or {}]).encode()
        self.sock.sendall(str(len(body)).encode() + b':' + body)
        while True:
            kind, number, error, result = self._read()
            if kind == 1 and number == self.last_id:
                return error, result

    def execute(self, command, params):
        """Selenium's command as Selenium's connection answers it."""
        params = {k: v for k, v in (params or {}).items() if k != 'sessionId'}
        if command == Command.NEW_SESSION:
            params = params.get('capabilities', {}).get('alwaysMatch', {})
            params.pop('browserName', None)
        elif command in (Command.FIND_CHILD_ELEMENT, Command.FIND_CHILD_ELEMENTS):
            params['element'] = params.pop('id')
        elif command == Command.SEND_KEYS_TO_ELEMENT:
            params.pop('value', None)
        if command not in COMMANDS:
            return {'status': 'unsupported operation',
                    'value': {'error': 'unsupported operation', 'message': f'{command} over Marionette'}}
        error, result = self.send(COMMANDS[command], params)
        if error:
            return {'status': error.get('error', 'unknown error'), 'message': error.get('message', ''), 'value': error}
        if isinstance(result, dict) and list(result) == ['value']:
            result = result['value']
        return {'value': result}

    def chrome_script(self, script, args=()):
        """Runs `script` in the browser's own privileged context (its preferences, its network)."""
        self.send('Marionette:SetContext', {'value': 'chrome'})
        try:
            error, result = self.send('WebDriver:ExecuteScript', {'script': script, 'args': list(args)})
        finally:
            self.send('Marionette:SetContext', {'value': 'content'})
        if error:
            raise RuntimeError(f'Firefox: {error.get("message")}')
        return result.get('value') if isinstance(result, dict) else result

    def close(self):
        """Selenium's close after its quit: the connection stays for Marionette:Quit (`shut`)."""

    def shut(self):
        self.sock.close()
